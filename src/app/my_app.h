#pragma once

#include <QWidget>

namespace zenmark {

class Navigator;
class OverlayHost;
class MessageBarHost;

// The app frame: the one fixed-size window with its page stack, modal layers and message
// bars, the four named routes, and the back action. The first page is always the splash.
class MyApp : public QWidget {
    Q_OBJECT
  public:
    static constexpr auto title = "Zenmark";
    static constexpr auto routeGetStarted = "/getStartedScreen";
    // Spelled "Borading" on purpose: the name is matched exactly.
    static constexpr auto routeOnBoarding = "/onBoradingScreen";
    static constexpr auto routeUserInfo1 = "/userInfo1";
    static constexpr auto routeUserRole = "/userRole";

    explicit MyApp(QWidget* parent = nullptr);

    Navigator* navigator() const { return navigator_; }
    OverlayHost* overlays() const { return overlays_; }
    MessageBarHost* messageBars() const { return messageBars_; }

    // The back action: the top modal layer first, else the current page decides.
    void back();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void registerRoutes();
    void centreOnScreen();

    Navigator* navigator_;
    OverlayHost* overlays_;
    MessageBarHost* messageBars_;
    bool centred_ = false;
};

}  // namespace zenmark
