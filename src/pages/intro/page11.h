#pragma once

#include "core/json.h"

#include <QStringList>
#include <QWidget>

class QLabel;

namespace zenmark {

// Introduction: who the app is for, with the batches the server holds results for.
class Page11 : public QWidget {
    Q_OBJECT
  public:
    explicit Page11(QWidget* parent = nullptr);

    QStringList years() const { return years_; }
    QString batchLines() const { return batchLines_; }
    // The text of the batch item as shown (rich text).
    QString batchItemText() const;

    void _fetchYears();
    // Stores the enrollment years and their batch lines; false (and nothing changes) when one
    // of them is not a year.
    bool applyYears(const Json& years);

  private:
    void showBatches();

    QStringList years_;
    QString batchLines_;
    QLabel* batchItem_;
};

}  // namespace zenmark
