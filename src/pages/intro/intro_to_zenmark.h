#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The introduction carousel opened from the about page, titled "About".
// (A stand-in until the carousel lands.)
class IntroToZenmark : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit IntroToZenmark(QWidget* parent = nullptr) : PlaceholderPage(parent) {
        setObjectName("IntroToZenmark");
        setAccessibleName("About");
    }
};

}  // namespace zenmark
