#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The single welcome page.
class GetStartedPage : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit GetStartedPage(QWidget* parent = nullptr) : PlaceholderPage(parent) {}
};

}  // namespace zenmark
