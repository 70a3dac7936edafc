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
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, &ShimmerClock::ticked);
    animation_->start();
}

double ShimmerClock::phase() const {
    const QVariant value = animation_->currentValue();
    return value.isValid() ? value.toDouble() : 0.0;
}

QBrush shimmerBrush(const QRectF& area, QColor base, QColor highlight, double phase) {
    // The band starts fully left of the area and ends fully right of it.
    const double w = std::max(1.0, area.width());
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

void ShimmerBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!tick_) {
        tick_ = connect(&ShimmerClock::instance(), &ShimmerClock::ticked, this,
                        qOverload<>(&QWidget::update));
    }
}

void ShimmerBox::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    disconnect(tick_);
    tick_ = {};
}

void ShimmerBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ShimmerPanel& panel : panels_) {
        if (panel.elevation > 0) {
            paintElevationShadow(painter, panel.rect, panel.radius, panel.elevation);
        }
        painter.setBrush(panel.fill);
        painter.setPen(panel.outline.alpha() ? QPen(panel.outline, 2) : QPen(Qt::NoPen));
        painter.drawRoundedRect(panel.rect, panel.radius, panel.radius);
    }
    const double phase = ShimmerClock::instance().phase();
    painter.setPen(Qt::NoPen);
    for (const ShimmerShape& shape : shapes_) {
        painter.setBrush(shimmerBrush(QRectF(rect()), shape.base, shape.highlight, phase));
        painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
    }
}

}  // namespace zenmark
