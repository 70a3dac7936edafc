#pragma once

#include "app/page.h"

namespace zenmark {

class CustomButton;

// The single welcome page; "Get Started" leads to the role choice, and the back action ends
// the application.
class GetStartedPage : public Page {
    Q_OBJECT
  public:
    explicit GetStartedPage(QWidget* parent = nullptr);
    CustomButton* getStartedButton() const { return button_; }

    void handleBack() override;

  private:
    CustomButton* button_;
};

}  // namespace zenmark
