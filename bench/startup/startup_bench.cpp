// Starts the app exactly as main does, prints the wall-clock time (ns since the epoch) at
// which the splash page's first frame has been painted, and quits. run.sh subtracts the
// time the process was launched.
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/page.h"
#include "app/start_up.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// Notes the end of the first paint of the watched page and quits.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The paint event is delivered; the frame is on screen once the loop flushes.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("%lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zenmark::prepareApplication();
    zenmark::MyApp window;
    FirstPaint watcher;
    window.navigator()->currentPage()->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
