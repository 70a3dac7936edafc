#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// (A stand-in until the screen itself lands.)
class About : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit About(QWidget* parent = nullptr) : PlaceholderPage(parent) {
        setObjectName("About");
        setAccessibleName("About");
    }
};

}  // namespace zenmark
