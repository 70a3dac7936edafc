#pragma once

#include "app/page.h"

namespace zenmark {

class Home;

// The main screen of a signed-in user who is not a student: the home page around the
// demonstration identity, shown at once while the account check runs alongside.
class OtherMainScreen : public Page {
    Q_OBJECT
  public:
    explicit OtherMainScreen(QWidget* parent = nullptr);

    Home* home() const { return home_; }
    void handleBack() override;

  protected:
    void firstShown() override;

  private:
    void checkX();

    QString uid_;
    Home* home_;
};

}  // namespace zenmark
