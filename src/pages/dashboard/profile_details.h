#pragma once

#include "core/json.h"

#include <QWidget>

namespace zenmark {

// The student details header at the top of the profile and results pages: the name in its
// colour, the year-and-semester line, the batch line, the hall ticket chip and the avatar.
class ProfileDetails : public QWidget {
    Q_OBJECT
  public:
    ProfileDetails(const Json& record, const QString& avatarUrl, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zenmark
