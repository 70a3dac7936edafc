#pragma once

#include "app/page.h"

namespace zenmark {

class IntroCarousel;

// The introduction at first contact; "Done" makes way for the role choice.
class OnBoardingScreen : public Page {
    Q_OBJECT
  public:
    explicit OnBoardingScreen(QWidget* parent = nullptr);
    IntroCarousel* carousel() const { return carousel_; }

  protected:
    void firstShown() override;

  private:
    IntroCarousel* carousel_;
};

}  // namespace zenmark
