#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// (A stand-in until the screen itself lands.)
class Developer : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit Developer(QWidget* parent = nullptr) : PlaceholderPage(parent) {
        setObjectName("Developer");
        setAccessibleName("Who Built This?");
    }
};

}  // namespace zenmark
