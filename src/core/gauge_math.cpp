/*
 * Turns gauge inputs into target angles and turns animated angles back into the numbers shown.
 * Each pair is an inverse, so the shown number rises with the fill.
 */
#include "core/gauge_math.h"

#include <algorithm>
#include <cmath>

namespace zenmark::gauge_math {

QEasingCurve fillEasing() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.645, 0.045), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
    return curve;
}

double gpaTargetSweep(double gpaValue) {
    if (!std::isfinite(gpaValue)) return 0;
    // This maps 5 to 0 and 10 to 1.5π. A GPA of 8 aims at 0.9π, and gpaNumberAt(0.9π) gives back
    // (18π + 30π) / 6π = 8.
    return gpaValue * 2 * 0.15 * pi - 1.5 * pi;
}

double gpaNumberAt(double angle) {
    return (20 * angle + 30 * pi) / (6 * pi);
}

QString gpaText(double number) {
    if (!std::isfinite(number)) return QStringLiteral("--");
    return QString::number(number, 'f', 2);
}

double creditsTargetSweep(double creditsEarned, double creditsTotal) {
    if (!std::isfinite(creditsEarned) || !std::isfinite(creditsTotal) || creditsTotal <= 0) {
        return 0;
    }
    // With 66 of 132 credits the sweep is 66 × 3π / 264 = 0.75π, and creditsNumberAt(0.75π, 132)
    // returns 66.
    return creditsEarned * (3 * pi / (2 * creditsTotal));
}

double creditsNumberAt(double angle, double creditsTotal) {
    return angle * 2 * creditsTotal / (3 * pi);
}

QString creditsText(double number) {
    if (!std::isfinite(number)) return QStringLiteral("--");
    return QString::number(number, 'f', 1);
}

double clampedPercent(double percent) {
    if (std::isnan(percent)) return 0;
    return std::clamp(percent, 0.0, 100.0);
}

double ringTargetSweep(double malePercent) {
    return clampedPercent(malePercent) * 2 * pi / 100;
}

double drawableSweep(double angle) {
    // Angles are held within ±2π, and a non-finite angle draws nothing.
    if (!std::isfinite(angle)) return 0;
    return std::clamp(angle, -2 * pi, 2 * pi);
}

}  // namespace zenmark::gauge_math
