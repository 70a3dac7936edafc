/*
 * Shows a spinner: a looping QVariantAnimation from 0 to 360 degrees drives the repaints. Each
 * paint draws a fixed 270° arc starting at the current angle. showEvent starts the animation and
 * hideEvent stops it, so a hidden spinner causes no repaints.
 */
#include "widgets/circular_progress.h"
#include "config/theme/motion.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zenmark {

namespace {
constexpr int turnMs = Motion::spinTurnMs;
constexpr double arcWidth = 4;
}  // namespace

CircularProgress::CircularProgress(QColor arcColor, QWidget* parent)
    : QWidget(parent), arcColor_(arcColor), spin_(new QVariantAnimation(this)) {
    setFixedSize(side, side);
    setAccessibleName(tr("Loading"));
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(turnMs);
    // A loop count of −1 repeats until stop() is called in hideEvent.
    spin_->setLoopCount(-1);
    // Each new angle only schedules a repaint; paintEvent reads the value back from the animation.
    connect(spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CircularProgress::setArcColor(QColor arcColor) {
    arcColor_ = arcColor;
    update();
}

void CircularProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(arcColor_, arcWidth, Qt::SolidLine, Qt::RoundCap));
    // Before the first start the current value can be invalid, so the arc then starts at zero.
    const double angle = spin_->currentValue().isValid() ? spin_->currentValue().toDouble() : 0;
    // Inset by the pen width to keep the round-capped stroke inside the widget: the 40-px side
    // gives a 32-px box from 4 to 36. The negated angle makes the arc turn clockwise.
    painter.drawArc(QRectF(rect()).adjusted(arcWidth, arcWidth, -arcWidth, -arcWidth),
                    int(-angle * 16), 270 * 16);
}

void CircularProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    spin_->start();
}

void CircularProgress::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    spin_->stop();
}

}  // namespace zenmark
