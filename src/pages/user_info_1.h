#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The student's year, college and department.
class UserInfo1 : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit UserInfo1(QWidget* parent = nullptr) : PlaceholderPage(parent) {}
};

}  // namespace zenmark
