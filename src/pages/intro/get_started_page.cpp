/*
 * Builds the welcome page from top to bottom: a fixed gap, an animation, two rich-text lines built
 * from coloured runs, and a stretch that pushes the "Get Started" button to the bottom. Pressing
 * the button asks the page's navigator to push the role route. The back action closes the
 * top-level window instead of navigating.
 */
#include "pages/intro/get_started_page.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "config/theme/theme.h"
#include "pages/intro/intro_parts.h"
#include "widgets/custom_button.h"
#include "widgets/lottie_view.h"
#include "widgets/platform_icon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr PlatformIcon::Glyph nextArrow = 0xe5e1;  // arrow_forward_ios
}

GetStartedPage::GetStartedPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("GetStartedPage"));
    setAccessibleName(QStringLiteral("Welcome To Zenmark"));
    // Fonts sizes come from the dark theme at the configured window width, not from the live
    // window size.
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                               Spacing::pageMargin);
    column->setSpacing(0);
    // A fixed 200-pixel gap sits above the animation, before any stretch.
    column->addSpacing(200);
    auto* bolt =
        new LottieView(QStringLiteral(":/assets/animations/BoltAnimation2.json"), QSize(150, 150));
    // Fixed at 150 square, matching the size passed to the view, so layouts never resize the
    // animation.
    bolt->setFixedSize(150, 150);
    column->addWidget(bolt, 0, Qt::AlignHCenter);
    column->addSpacing(30);

    // Each coloured run is joined into one rich-text string; only the runs passed true are bold.
    QLabel* welcome =
        intro::richText(intro::coloured(QStringLiteral("Welcome To "), Palette::textPrimary, true) +
                            intro::coloured(QStringLiteral("Zenmark"), Palette::brandGreen, true),
                        roles.display28.size, Qt::AlignCenter);
    welcome->setAccessibleName(QStringLiteral("Welcome To Zenmark"));
    column->addWidget(welcome);
    column->addSpacing(10);
    column->addWidget(intro::richText(
        intro::coloured(QStringLiteral("Designed Exclusively for engineering students in "),
                        Palette::textPrimary) +
            intro::coloured(QStringLiteral("affiliated colleges"), Palette::brandGreen, true) +
            intro::coloured(QStringLiteral(" of "), Palette::textPrimary) +
            intro::coloured(QStringLiteral("Valmora University "), Palette::brandGreen, true) +
            intro::coloured(QStringLiteral("to track results, rankings, and insights!"),
                            Palette::textPrimary),
        roles.headline16.size, Qt::AlignCenter));
    // The stretch takes all spare height, keeping the button at the bottom edge whatever the
    // window height.
    column->addStretch(1);

    button_ = new CustomButton(
        QStringLiteral("Get Started"), nextArrow,
        [this] {
            // If the page has no navigator yet, the press does nothing.
            if (Navigator* nav = navigator()) nav->pushNamed(MyApp::routeUserRole);
        },
        false);
    button_->setAccessibleName(QStringLiteral("Get Started"));
    column->addWidget(button_, 0, Qt::AlignHCenter);
}

// window() gives the top-level widget holding this page. Closing it is what ends the run, rather
// than popping a route.
void GetStartedPage::handleBack() {
    // This page is a way out: back ends the application.
    if (QWidget* top = window()) top->close();
}

}  // namespace zenmark
