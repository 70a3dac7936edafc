/*
 * Adds a child overlay to a widget that follows the widget's focus and size through an event
 * filter and paints an amber rounded outline over its rect while it has focus.
 */
#include "widgets/focus_ring.h"

#include "config/theme/theme.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace zenmark {
namespace {

constexpr double ringWidth = 2;

class FocusRing : public QWidget {
  public:
    FocusRing(QWidget* target, double cornerRadius)
        : QWidget(target), target_(target), cornerRadius_(cornerRadius) {
        // Mouse events pass through to the target beneath the ring.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Always returns false, so the target still receives every event it watches.
        if (watched != target_) return false;
        switch (event->type()) {
            case QEvent::FocusIn:
                setGeometry(target_->rect());
                // Raised so the ring sits above the target's other children.
                raise();
                show();
                break;
            case QEvent::FocusOut:
                hide();
                break;
            case QEvent::Resize:
                // Keeps the ring matching the target even while it is hidden.
                setGeometry(target_->rect());
                break;
            default:
                break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color(Palette::accentAmber), ringWidth));
        painter.setBrush(Qt::NoBrush);
        // Insetting by half the pen width keeps the whole 2-pixel stroke inside the rect.
        const double inset = ringWidth / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                cornerRadius_, cornerRadius_);
    }

  private:
    QWidget* target_;
    double cornerRadius_;
};

}  // namespace

void showFocusRing(QWidget* target, double cornerRadius) {
    // A null target gets no ring; each call on the same target adds another ring.
    if (target) new FocusRing(target, cornerRadius);
}

}  // namespace zenmark
