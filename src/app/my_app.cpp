/*
 * Builds the fixed-size main window and its three child layers: the navigator holding the pages,
 * the overlay host and the message bar host, created in that order. Routes are registered before
 * the splash page is pushed. Esc and the mouse's back button both lead to back, where an open
 * overlay layer may consume the action before the current page gets it. The window is centred on
 * its screen the first time it is shown.
 */
#include "app/my_app.h"

#include "app/keep_focus_in_view.h"
#include "app/message_bar_host.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "config/theme/theme.h"
#include "pages/intro/get_started_page.h"
#include "pages/intro/on_boarding_screen.h"
#include "pages/onboarding/user_info_1.h"
#include "pages/onboarding/user_role.h"
#include "pages/splash_screen.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>

namespace zenmark {

MyApp::MyApp(QWidget* parent) : QWidget(parent) {
    setWindowTitle(title);
    // The one supported locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    keepFocusInView();
    const QSize size(AppTheme::windowWidth, AppTheme::windowHeight);
    // Equal minimum and maximum sizes keep the window from being resized.
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    setPalette(AppTheme::darkThemeMode(this).palette);
    setAutoFillBackground(true);
    setFont(AppTheme::darkThemeMode(this).text.body11.font());

    navigator_ = new Navigator(this);
    // The navigator fills the window; resizeEvent keeps it that way.
    navigator_->setGeometry(rect());
    overlays_ = new OverlayHost(this);
    messageBars_ = new MessageBarHost(this);

    // Routes exist before any page, the splash included, can ask for one by name.
    registerRoutes();
    navigator_->push(new SplashScreen);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc acts only while this window is the active one.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MyApp::back);
    // App-wide, so a back-button press on any child widget reaches eventFilter, whichever widget
    // is under the pointer.
    qApp->installEventFilter(this);
}

void MyApp::registerRoutes() {
    navigator_->addRoute(routeGetStarted, [] { return new GetStartedPage; });
    navigator_->addRoute(routeOnBoarding, [] { return new OnBoardingScreen; });
    navigator_->addRoute(routeUserInfo1, [] { return new UserInfo1; });
    navigator_->addRoute(routeUserRole, [] { return new UserRole; });
}

void MyApp::back() {
    if (overlays_->handleBack()) return;
    if (Page* page = navigator_->currentPage()) page->handleBack();
}

void MyApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show centres the window; later shows keep wherever it was moved to.
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    navigator_->setGeometry(rect());
}

bool MyApp::eventFilter(QObject* watched, QEvent* event) {
    // The mouse's back button anywhere in this window is the back action too.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The check on window() limits this to this window. Returning true consumes the press, so
        // the widget under the pointer does not also act on it.
        if (mouse->button() == Qt::BackButton && widget && widget->window() == this) {
            back();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MyApp::centreOnScreen() {
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // frameGeometry includes the window decorations, so the whole frame is what gets centred.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

}  // namespace zenmark
