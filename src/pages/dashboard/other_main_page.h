#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The main screen of a signed-in user who is not a student.
class OtherMainScreen : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit OtherMainScreen(QWidget* parent = nullptr) : PlaceholderPage(parent) {}
};

}  // namespace zenmark
