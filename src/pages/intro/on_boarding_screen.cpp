/*
 * Fills the page with the introduction carousel, with "Back" as its first-page label. Its "Done"
 * asks the navigator to replace this page with the user-role route. On first show, focus goes to
 * the carousel's right control.
 */
#include "pages/intro/on_boarding_screen.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "pages/intro/intro_carousel.h"
#include "widgets/pressable.h"

#include <QVBoxLayout>

namespace zenmark {

OnBoardingScreen::OnBoardingScreen(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("OnBoardingScreen"));
    setAccessibleName(QStringLiteral("Introduction"));
    // If the page has no navigator, "Done" does nothing.
    carousel_ = new IntroCarousel({QStringLiteral("Back"), [this] {
                                       if (Navigator* nav = navigator()) {
                                           nav->replaceNamed(MyApp::routeUserRole);
                                       }
                                   }});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(carousel_);
}

void OnBoardingScreen::firstShown() {
    carousel_->rightControl()->setFocus(Qt::OtherFocusReason);
}

}  // namespace zenmark
