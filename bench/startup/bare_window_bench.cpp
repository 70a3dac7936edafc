// The yardstick for the start-up benchmark: a bare Qt window of the app's size that paints
// once, prints the wall-clock time (ns since the epoch) of that frame and quits. run.sh runs it
// interleaved with the app's own start-up so that both see the same machine load.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x12, 0x12, 0x12));
        if (seen_) return;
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

  private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setFixedSize(370, 760);
    window.show();
    return QApplication::exec();
}
