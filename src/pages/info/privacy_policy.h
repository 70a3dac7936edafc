#pragma once

#include "app/page.h"

namespace zenmark {

// The privacy policy in headed sections, ending with the contact address.
class PrivacyPolicy : public Page {
    Q_OBJECT
  public:
    explicit PrivacyPolicy(QWidget* parent = nullptr);

    // Writes a mail to the contact address ("Privacy Policy Inquiry").
    void openEmail();
};

}  // namespace zenmark
