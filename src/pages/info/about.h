#pragma once

#include "app/page.h"

namespace zenmark {

// What the application is: two paragraphs, a way into the introduction pages, the legal texts
// and the product's website and social profile. Opened from the home page's side panel.
class About : public Page {
    Q_OBJECT
  public:
    explicit About(QWidget* parent = nullptr);
};

}  // namespace zenmark
