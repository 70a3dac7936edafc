/*
 * Queues message bars and shows one at a time, sliding each up from the bottom edge of the window.
 * enqueue takes over a bar's content, and either lets it stand in for a showing or waiting bar
 * with the same text or appends it to the deque, starting showNext when nothing is showing.
 * showNext moves the queue's front into current_ and restarts both the slide and the single-shot
 * timer. The timeout, or a press, runs finishCurrent, which deletes the content and calls showNext
 * again until the queue runs dry and the host hides. place recomputes the geometry on every slide
 * step and every resize of the window.
 */
#include "app/message_bar_host.h"

#include "config/theme/motion.h"
#include "widgets/accessible_interfaces.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace zenmark {
namespace {
constexpr int sideMargin = 8;
constexpr int bottomMargin = 8;
}  // namespace

MessageBarHost::MessageBarHost(QWidget* window)
    : QWidget(window), timer_(new QTimer(this)), slide_(new QVariantAnimation(this)) {
    setObjectName("MessageBarHost");
    timer_->setSingleShot(true);
    // Single-shot, so each bar gets exactly one timeout, and that timeout ends that bar.
    connect(timer_, &QTimer::timeout, this, &MessageBarHost::finishCurrent);
    slide_->setDuration(Motion::messageBarSlideMs);
    slide_->setEasingCurve(Motion::easeInOut());
    // Each animation step moves the bar, so the slide is nothing more than place called with a
    // changing fraction.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this] { place(); });
    // The window's resizes arrive through eventFilter, so the bar keeps the window's width less
    // the margins.
    window->installEventFilter(this);
    hide();
}

void MessageBarHost::enqueue(MessageBar bar) {
    // A bar with no content is dropped: nothing is queued and nothing changes.
    if (!bar.content) return;
    if (bar.text.isEmpty()) {
        // Only a QLabel's text is taken; any other content with empty text never counts as a
        // repeat.
        if (auto* label = qobject_cast<QLabel*>(bar.content)) bar.text = label->text();
    }
    presentAsAlert(bar.content);
    // Reparented so the host deletes it, and hidden until its turn comes.
    bar.content->setParent(this);
    bar.content->hide();
    if (replaceRepeat(bar)) return;
    queue_.push_back(bar);
    if (!current_.content) showNext();
}

// Five wrong codes in a row say the same thing five times: the newest bar takes the place
// of the one that says it already, and stays for its own full time.
bool MessageBarHost::replaceRepeat(MessageBar& bar) {
    // Empty text never matches, so unlabelled bars always queue.
    if (bar.text.isEmpty()) return false;
    if (current_.content && current_.text == bar.text) {
        // The new content takes over the showing slot without a new slide, so the bar changes in
        // place.
        current_.content->deleteLater();
        current_.content = bar.content;
        current_.durationMs = bar.durationMs;
        current_.background = bar.background;
        current_.content->show();
        place();
        update();
        // The timer starts over with the new bar's duration, a negative one clamped to 0: a 4000
        // ms bar that replaces one 3000 ms in stays a further 4000 ms.
        timer_->start(std::max(0, current_.durationMs));
        return true;
    }
    for (MessageBar& waiting : queue_) {
        if (waiting.text == bar.text) {
            // A waiting content was never shown, so it is deleted at once, and the new bar keeps
            // the old one's place in the queue.
            delete waiting.content;
            waiting = bar;
            return true;
        }
    }
    return false;
}

void MessageBarHost::clear() {
    timer_->stop();
    for (MessageBar& bar : queue_) delete bar.content;
    queue_.clear();
    if (current_.content) current_.content->deleteLater();
    // Resetting current_ lets the next enqueue show its bar at once.
    current_ = {};
    hide();
}

MessageBarHost* MessageBarHost::of(const QWidget* widget) {
    // Found by the object name the constructor sets; a null widget gives null.
    return widget ? widget->window()->findChild<MessageBarHost*>("MessageBarHost") : nullptr;
}

void MessageBarHost::paintEvent(QPaintEvent*) {
    // A transparent background paints nothing, leaving only the content.
    if (current_.background.alpha() == 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), current_.background);
}

// The bar covers what lies under it: a press on it sends it away at once, so that the
// controls under it are a second press away rather than a few seconds.
void MessageBarHost::mousePressEvent(QMouseEvent* event) {
    event->accept();
    timer_->stop();
    finishCurrent();
}

bool MessageBarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void MessageBarHost::showNext() {
    // Called with an empty queue, it hides the host, which is the end of every run of bars.
    if (queue_.empty()) {
        hide();
        return;
    }
    current_ = queue_.front();
    queue_.pop_front();
    current_.content->show();
    // The slide is restarted from 0 for every new bar, even when the previous slide had not yet
    // finished.
    slide_->stop();
    slide_->setStartValue(0.0);
    slide_->setEndValue(1.0);
    slide_->start();
    place();
    show();
    // Raised each time a bar appears, because sibling layers may have raised themselves since the
    // last one.
    raise();
    // A negative duration is clamped to 0, so the bar ends on the next timer tick.
    timer_->start(std::max(0, current_.durationMs));
    announceAlert(current_.content);
}

void MessageBarHost::finishCurrent() {
    if (current_.content) current_.content->deleteLater();
    current_ = {};
    showNext();
}

void MessageBarHost::place() {
    QWidget* window = parentWidget();
    // With no window or no showing content there is nothing to place.
    if (!window || !current_.content) return;
    const int w = window->width() - 2 * sideMargin;
    const int h = current_.content->hasHeightForWidth() ? current_.content->heightForWidth(w)
                                                        : current_.content->sizeHint().height();
    // Slides up from below the window's edge.
    const double shown = slide_->currentValue().isValid() ? slide_->currentValue().toDouble() : 1;
    // The fraction is 1 before the animation has a value. With a window 600 high and a bar 40
    // high, a fraction of 0 gives y 600, just below the edge, and 1 gives y 552, leaving the 8 px
    // bottom margin.
    const int y = window->height() - int((h + bottomMargin) * shown);
    setGeometry(sideMargin, y, w, h);
    // The content fills the host, whose own geometry carries the slide.
    current_.content->setGeometry(0, 0, w, h);
}

}  // namespace zenmark
