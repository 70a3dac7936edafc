#pragma once

#include "app/page.h"

namespace zenmark {

// A page whose screen is still to be built: it shows its own name on the dark background,
// so that every route and landing already leads somewhere real.
class PlaceholderPage : public Page {
    Q_OBJECT
  public:
    explicit PlaceholderPage(QWidget* parent = nullptr) : Page(parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zenmark
