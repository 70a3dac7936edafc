#pragma once

#include "app/page.h"

#include <QImage>

namespace zenmark {

struct Landing;

// The first page: the bolt, centred, while the launch decides once where it lands; it then
// replaces itself with that page. When the stored identity names a student
// whose kept record has a launch picture, the page shows that picture instead: the student's
// profile as the main screen will paint it from the kept record a moment later.
class SplashScreen : public Page {
    Q_OBJECT
  public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // The bolt is the app's only way out of the splash: back does nothing here.
    void handleBack() override {}

    bool showsLaunchPicture() const { return !picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _checkUserSession();
    void _land(const Landing& landing);
    void _logFeatureUsage(const Landing& landing);

    QImage picture_;
    QImage bolt_;
    bool decided_ = false;
};

}  // namespace zenmark
