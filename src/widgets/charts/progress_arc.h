// The arc painter of the gauges and of the gender ring. A variant fixes the box (from the
// painter's origin), the stroke width and the track; the caller gives the progress sweep in
// radians, clockwise from the variant's start (negative sweeps run counter-clockwise).
//
//     ProgressArc arc(ProgressArc::Variant::gradePoint, sweep, color(Palette::shimmerBase),
//                     color(Palette::brandGreen));
//     painter.translate(boxTopLeft);
//     arc.paint(painter);
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace zenmark {

class ProgressArc {
  public:
    enum class Variant {
        credits,     // 80 × 80, stroke 10, a 270° track opening at the bottom
        gradePoint,  // 200 × 200, stroke 20, the same track
        ring,        // 200 × 200, stroke 20, a full circle from three o'clock
    };

    ProgressArc(Variant variant, double sweepAngle, QColor trackColor, QColor progressColor);

    // Paints in the variant's fixed box from the painter's origin, whatever the canvas size.
    void paint(QPainter& painter) const;

    QRectF box() const;
    double strokeWidth() const;
    double startAngle() const;
    double trackSweep() const;

  private:
    Variant variant_;
    double sweepAngle_;
    QColor trackColor_;
    QColor progressColor_;
};

}  // namespace zenmark
