/*
 * Paints a gauge or ring as a full-length track arc plus a progress arc on top of it. The variant
 * fixes the box, the stroke width, the start angle and the track length. The constructor passes
 * the caller's sweep through gauge_math::drawableSweep. Every angle is in clockwise radians and is
 * converted to QPainter's units only when drawn.
 */
#include "widgets/charts/progress_arc.h"

#include "core/gauge_math.h"

#include <QPainter>

#include <cmath>

namespace zenmark {

namespace {

using gauge_math::pi;

// QPainter measures arcs counter-clockwise in sixteenths of a degree; ours turn clockwise in
// radians.
int toQtAngle(double radians) {
    // Example: a clockwise quarter turn, π/2, gives −90 × 16 = −1440, negated because Qt turns
    // counter-clockwise. The result is rounded to the nearest sixteenth of a degree.
    return static_cast<int>(std::lround(-radians * 180.0 / pi * 16.0));
}

void drawOpenArc(QPainter& painter, const QRectF& box, double start, double sweep, QColor color,
                 double width) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box, toQtAngle(start), toQtAngle(sweep));
}

}  // namespace

ProgressArc::ProgressArc(Variant variant, double sweepAngle, QColor trackColor,
                         QColor progressColor)
    : variant_(variant),
      sweepAngle_(gauge_math::drawableSweep(sweepAngle)),
      trackColor_(trackColor),
      progressColor_(progressColor) {}

QRectF ProgressArc::box() const {
    return variant_ == Variant::credits ? QRectF(0, 0, 80, 80) : QRectF(0, 0, 200, 200);
}

double ProgressArc::strokeWidth() const {
    return variant_ == Variant::credits ? 10 : 20;
}

double ProgressArc::startAngle() const {
    // Zero is three o'clock. 3π/4 clockwise is the lower left, and the 3π/2 track then ends at the
    // lower right, which leaves the gap at the bottom.
    return variant_ == Variant::ring ? 0 : 3 * pi / 4;
}

double ProgressArc::trackSweep() const {
    return variant_ == Variant::ring ? 2 * pi : 3 * pi / 2;
}

void ProgressArc::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawOpenArc(painter, box(), startAngle(), trackSweep(), trackColor_, strokeWidth());
    // A zero sweep would still leave a round dot of the stroke's caps.
    if (toQtAngle(sweepAngle_) != 0) {
        drawOpenArc(painter, box(), startAngle(), sweepAngle_, progressColor_, strokeWidth());
    }
    painter.restore();
}

}  // namespace zenmark
