#include "pages/splash_screen.h"

#include "app/after_next_frame.h"
#include "app/launch_picture.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"
#include "backend/usage_reporter.h"
#include "core/call_conventions.h"
#include "core/landing.h"
#include "core/preference_store.h"
#include "core/record_cache.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/student_main_page.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zenmark {
namespace {
constexpr int boltSize = 200;

// The bolt animation's first frame, drawn ahead (a test keeps it the animation's own). The
// splash gives way right after its first frame, so the animation would never be seen to
// move, and the picture costs a fraction of reading and drawing the animation.
QImage boltPicture(double devicePixelRatio) {
    if (devicePixelRatio > 1) {
        QImage sharp(QStringLiteral(":/assets/animations/BoltAnimation2-frame0@2x.png"));
        sharp.setDevicePixelRatio(2);
        return sharp;
    }
    return QImage(QStringLiteral(":/assets/animations/BoltAnimation2-frame0.png"));
}

double primaryPixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The launch picture of the student the stored identity names, when one is kept for their
// kept record file; a null image otherwise. The record itself is read after the first frame.
// Whether a session exists is known only later: the picture is shown for the launch a session
// would make.
QImage storedStudentsLaunchPicture() {
    const auto store = openPreferenceStore();
    const Landing expected = decideLanding(true, *store);
    if (expected.target != Landing::Target::StudentMain) return {};
    const QString htno = expected.hallTicketNumber;
    const QByteArray recordFile = RecordCache(RecordCache::defaultFolder()).fileDigest(htno);
    return LaunchPicture(LaunchPicture::defaultFile())
        .load(launchPictureKey(htno, recordFile, primaryPixelRatio()));
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAccessibleName(QStringLiteral("Zenmark"));
    picture_ = storedStudentsLaunchPicture();
    if (picture_.isNull()) bolt_ = boltPicture(primaryPixelRatio());
}

void SplashScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawImage(QPoint(0, 0), picture_);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QRect bolt(0, 0, boltSize, boltSize);
        bolt.moveCenter(rect().center());
        painter.drawImage(bolt, bolt_);
    }
    painter.end();
    // The decision runs once, right after the first frame has been drawn.
    if (!decided_) {
        decided_ = true;
        QTimer::singleShot(0, this, &SplashScreen::_checkUserSession);
    }
}

void SplashScreen::_checkUserSession() {
    Navigator* nav = navigator();
    if (!nav) return;
    finishStartUp();
    const bool hasSession = supabase().auth().currentSession().has_value();
    const auto store = openPreferenceStore();
    const Landing landing = decideLanding(hasSession, *store);
    _land(landing);
    // The desktop's icon theme takes milliseconds to look up: after the landing's frame.
    afterNextFrame(nav->currentPage(), qApp, setWindowIconFromTheme);
}

void SplashScreen::_land(const Landing& landing) {
    Navigator* nav = navigator();
    switch (landing.target) {
        case Landing::Target::Introduction:
            nav->pushNamedAndRemoveAll(MyApp::routeOnBoarding);
            return;
        case Landing::Target::StudentMain:
            _logFeatureUsage(landing);
            nav->pushAndRemoveAll(new StudentMainScreen(landing.hallTicketNumber, landing.name));
            return;
        case Landing::Target::OtherMain:
            _logFeatureUsage(landing);
            nav->pushAndRemoveAll(new OtherMainScreen);
            return;
    }
}

void SplashScreen::_logFeatureUsage(const Landing& landing) {
    // The splash page is gone before the answer arrives, so the report has no page context.
    logFeatureUsage(UsageIdentity{landing.isStudent, landing.hallTicketNumber, landing.uid},
                    Feature::appLaunch, nullptr, printFailureWith<Done>(ErrorPrefix::featureUsage));
}

}  // namespace zenmark
