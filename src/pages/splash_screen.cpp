#include "pages/splash_screen.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "app/start_up.h"
#include "backend/supabase_client.h"
#include "backend/usage_reporter.h"
#include "core/call_conventions.h"
#include "core/landing.h"
#include "core/preference_store.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/student_main_page.h"
#include "widgets/lottie_view.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr int boltSize = 200;
constexpr auto boltAnimation = ":/assets/animations/BoltAnimation2.json";
}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAccessibleName(QStringLiteral("Zenmark"));
    auto* bolt = new LottieView(boltAnimation, QSize(boltSize, boltSize));
    bolt->setFit(LottieView::Fit::Fill);
    bolt->setFixedSize(boltSize, boltSize);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bolt, 0, Qt::AlignCenter);
}

void SplashScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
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
