/*
 * Drives every loading placeholder from one shared animation. ShimmerClock loops a value from 0 to
 * 1 and emits ticked on each change. A ShimmerBox connects that signal to its own repaint only
 * while it is shown, and holds the clock for that time; the hold count starts the animation for
 * the first box and stops it when the last box lets go. Each repaint draws the solid panels first,
 * then fills every shape with a gradient whose bright band is placed by the clock's current phase.
 */
#include "widgets/shimmer.h"

#include "config/theme/motion.h"
#include "widgets/custom_card.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace zenmark {

ShimmerClock& ShimmerClock::instance() {
    static auto* clock = new ShimmerClock;  // lives as long as the program
    return *clock;
}

ShimmerClock::ShimmerClock() : animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(Motion::shimmerSweepMs);
    animation_->setEasingCurve(Motion::easeInOut());
    // A loop count of -1 repeats until release stops it, so one sweep follows another with no gap.
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, &ShimmerClock::ticked);
}

bool ShimmerClock::isRunning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

void ShimmerClock::hold() {
    // Only the move from zero holders to one starts the animation; a second box only raises the
    // count to 2.
    if (holders_++ == 0) animation_->start();
}

void ShimmerClock::release() {
    // The holders_ > 0 test keeps an unmatched release from pushing the count below zero. The
    // animation stops only when the count falls back to zero.
    if (holders_ > 0 && --holders_ == 0) animation_->stop();
}

double ShimmerClock::phase() const {
    const QVariant value = animation_->currentValue();
    // Before the first start there may be no current value, and the phase then reads 0.0, which
    // puts the band off the left side.
    return value.isValid() ? value.toDouble() : 0.0;
}

QBrush shimmerBrush(const QRectF& area, QColor base, QColor highlight, double phase) {
    // The band starts fully left of the area and ends fully right of it.
    const double w = std::max(1.0, area.width());
    // The offset walks the gradient across the area. For w = 200, phase 0 gives -200, so the
    // band's middle sits 100 px left of the area. Phase 1 gives +200, 100 px past the right edge.
    // The lower end point at a quarter of the height slants the band. The 1.0 floor keeps a
    // zero-width area from making a zero-length gradient.
    const double offset = -w + 2 * w * phase;
    QLinearGradient gradient(area.left() + offset, area.top(), area.right() + offset,
                             area.top() + area.height() * 0.25);
    gradient.setColorAt(0.0, base);
    gradient.setColorAt(0.35, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1.0, base);
    return QBrush(gradient);
}

ShimmerBox::ShimmerBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShimmerBox::setShapes(std::vector<ShimmerPanel> panels, std::vector<ShimmerShape> shapes) {
    panels_ = std::move(panels);
    shapes_ = std::move(shapes);
    update();
}

ShimmerBox::~ShimmerBox() {
    stopTicking();  // a box deleted while on screen gets no hide event
}

void ShimmerBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startTicking();
}

void ShimmerBox::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopTicking();
}

void ShimmerBox::startTicking() {
    // A live tick_ means this box already holds the clock; a second hold would keep the clock
    // running after the box is gone.
    if (tick_) return;
    ShimmerClock& clock = ShimmerClock::instance();
    tick_ = connect(&clock, &ShimmerClock::ticked, this, qOverload<>(&QWidget::update));
    clock.hold();
}

void ShimmerBox::stopTicking() {
    if (!tick_) return;
    disconnect(tick_);
    // Clearing the handle lets a later show connect and hold again.
    tick_ = {};
    ShimmerClock::instance().release();
}

void ShimmerBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ShimmerPanel& panel : panels_) {
        // The shadow is painted before the fill, so the panel covers its inner part.
        if (panel.elevation > 0) {
            paintElevationShadow(painter, panel.rect, panel.radius, panel.elevation);
        }
        painter.setBrush(panel.fill);
        // A fully transparent outline means no stroke; any other outline is drawn 2 px wide.
        painter.setPen(panel.outline.alpha() ? QPen(panel.outline, 2) : QPen(Qt::NoPen));
        painter.drawRoundedRect(panel.rect, panel.radius, panel.radius);
    }
    const double phase = ShimmerClock::instance().phase();
    painter.setPen(Qt::NoPen);
    for (const ShimmerShape& shape : shapes_) {
        // The brush spans the whole box, not each shape, so all shapes share one band sweeping
        // across the placeholder.
        painter.setBrush(shimmerBrush(QRectF(rect()), shape.base, shape.highlight, phase));
        painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
    }
}

}  // namespace zenmark
