#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The introduction carousel shown at first contact.
class OnBoardingScreen : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit OnBoardingScreen(QWidget* parent = nullptr) : PlaceholderPage(parent) {}
};

}  // namespace zenmark
