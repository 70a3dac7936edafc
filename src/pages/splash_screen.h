#pragma once

#include "app/page.h"

namespace zenmark {

struct Landing;

// The first page: the bolt animation, centred, while the launch decides once where it
// lands; it then replaces itself with that page.
class SplashScreen : public Page {
    Q_OBJECT
  public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // The bolt is the app's only way out of the splash: back does nothing here.
    void handleBack() override {}

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _checkUserSession();
    void _logFeatureUsage(const Landing& landing);

    bool decided_ = false;
};

}  // namespace zenmark
