#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zenmark {

// The lines above every ranking and analytics view: the college, centred and large, then
// "Label : value" lines (labels bold, values regular) and a divider.
class SelectionHeader : public QWidget {
    Q_OBJECT
  public:
    using Line = std::pair<QString, QString>;

    explicit SelectionHeader(QWidget* parent = nullptr);

    void setContent(const QString& college, const std::vector<Line>& lines);
    QString college() const;
    // Every line as shown, "Batch : 2019 - 2023".
    QStringList lineTexts() const;

  private:
    QLabel* college_;
    QVBoxLayout* lines_;
    std::vector<Line> content_;
};

}  // namespace zenmark
