#pragma once

#include "pages/placeholder_page.h"

namespace zenmark {

// The choice between a student and another user.
class UserRole : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit UserRole(QWidget* parent = nullptr) : PlaceholderPage(parent) {}
};

}  // namespace zenmark
