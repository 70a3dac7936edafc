#pragma once

#include "app/page.h"

namespace zenmark {

class IntroCarousel;

// The introduction again, opened from the about page under the title "About"; "Done" and the
// back arrow close it.
class IntroToZenmark : public Page {
    Q_OBJECT
  public:
    explicit IntroToZenmark(QWidget* parent = nullptr);
    IntroCarousel* carousel() const { return carousel_; }

  protected:
    void firstShown() override;

  private:
    IntroCarousel* carousel_;
};

}  // namespace zenmark
