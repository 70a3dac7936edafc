#include "app/after_next_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zenmark {

namespace {

// Lives on the widget, so it goes with it; runs the work from a zero timer after the paint,
// since the frame is flushed only when the paint event has returned.
class NextFrameWatcher : public QObject {
  public:
    NextFrameWatcher(QWidget* widget, QObject* context, std::function<void()> work, int latestMs)
        : QObject(widget), context_(context), work_(std::move(work)) {
        widget->installEventFilter(this);
        QTimer::singleShot(latestMs, this, &NextFrameWatcher::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, &NextFrameWatcher::run);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void run() {
        if (done_) return;
        done_ = true;
        if (context_) work_();
        deleteLater();
    }

    QPointer<QObject> context_;
    std::function<void()> work_;
    bool painted_ = false;
    bool done_ = false;
};

}  // namespace

void afterNextFrame(QWidget* widget, QObject* context, std::function<void()> work, int latestMs) {
    if (!widget || !context) return;
    new NextFrameWatcher(widget, context, std::move(work), latestMs);
}

}  // namespace zenmark
