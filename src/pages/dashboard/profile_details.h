#pragma once

#include "core/json.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace zenmark {

// The student details header at the top of the profile and results pages: the name in its
// colour, the year-and-semester line, the batch line, the hall ticket chip and the avatar.
class ProfileDetails : public QWidget {
    Q_OBJECT
  public:
    ProfileDetails(const Json& record, const QString& avatarUrl, QWidget* parent = nullptr);

    // A small note at the right of the name, such as "Updating…" while the record shown is
    // an older one being fetched again; the empty text hides it.
    void setNote(const QString& text);
    QString note() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QHBoxLayout* nameRow_;
    QLabel* note_ = nullptr;
};

}  // namespace zenmark
