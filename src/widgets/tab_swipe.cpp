/*
 * Watches a page through an event filter and turns its TabStrip on sideways gestures. A
 * left-button press records the start point; the release measures the move and may turn one tab.
 * Horizontal wheel steps add up within a gesture, and the first time the total reaches a full
 * notch, one tab turns. turn stops at either end and otherwise calls the strip's activate, so the
 * change is announced like a click.
 */
#include "widgets/tab_swipe.h"

#include "widgets/tab_strip.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace zenmark {

// The page becomes the parent, so the filter goes away with the page.
TabSwipe::TabSwipe(QWidget* page, TabStrip* tabs) : QObject(page), tabs_(tabs) {
    page->installEventFilter(this);
}

bool TabSwipe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Every press resets the drag; only a left-button press starts one.
            dragging_ = mouse->button() == Qt::LeftButton;
            dragStart_ = mouse->globalPosition().toPoint();
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!dragging_ || mouse->button() != Qt::LeftButton) break;
            dragging_ = false;
            const QPoint moved = mouse->globalPosition().toPoint() - dragStart_;
            // Mostly sideways, so that a slip of a vertical drag turns nothing.
            if (std::abs(moved.x()) >= dragDistance &&
                std::abs(moved.x()) > 2 * std::abs(moved.y()))
                turn(moved.x() < 0 ? 1 : -1);
            // For a move of (-80, 30): 80 ≥ 60 and 80 > 60, so turn(1) moves to the next tab.
            break;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint delta = wheel->angleDelta();
            // Mostly vertical wheel turns pass through to the page untouched.
            if (std::abs(delta.x()) <= std::abs(delta.y())) break;
            // A pause longer than gesturePauseMs starts a new gesture with a fresh total.
            if (!lastWheel_.isValid() || lastWheel_.elapsed() > gesturePauseMs) {
                wheelTotal_ = 0;
                wheelTurned_ = false;
            }
            lastWheel_.restart();
            wheelTotal_ += delta.x();
            // wheelTurned_ allows one turn per gesture. Touchpad steps of 40 turn the tab on the
            // third step, and later steps do nothing until a pause.
            if (!wheelTurned_ && std::abs(wheelTotal_) >= wheelStep) {
                wheelTurned_ = true;
                // A positive step scrolls towards the left: the tab before.
                turn(wheelTotal_ > 0 ? -1 : 1);
            }
            wheel->accept();
            // Every horizontal wheel event is consumed here, including those after the turn.
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void TabSwipe::turn(int step) {
    const int target = tabs_->currentIndex() + step;
    // Out-of-range targets are ignored, so the tabs do not wrap.
    if (target < 0 || target >= tabs_->count()) return;
    tabs_->activate(target);
}

}  // namespace zenmark
