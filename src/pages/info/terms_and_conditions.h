#pragma once

#include "app/page.h"

namespace zenmark {

// The terms of use in headed sections, ending with the contact address.
class TermsAndConditions : public Page {
    Q_OBJECT
  public:
    explicit TermsAndConditions(QWidget* parent = nullptr);

    // Writes a mail to the contact address ("Terms and Conditions Inquiry").
    void openEmail();
};

}  // namespace zenmark
