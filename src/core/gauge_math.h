// The gauges' and the gender ring's numbers: the sweep each input aims at, the number shown
// at an animated angle, and the easing curve of their fill. Angles are in radians,
// clockwise from three o'clock.
#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QString>

namespace zenmark::gauge_math {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr int fillDurationMs = 2000;

// The fill's ease-in-out curve: the cubic Bézier with control points (0.645, 0.045) and
// (0.355, 1.0).
QEasingCurve fillEasing();

// Grade points on the scale 5 (empty) to 10 (full 270°). Values outside are not clamped;
// NaN and the infinities aim at 0.
double gpaTargetSweep(double gpaValue);
// The number shown at animated angle `angle`: 5 + angle / 0.3π.
double gpaNumberAt(double angle);
// Two decimals ("8.57").
QString gpaText(double number);

// Credits: 1.5π × earned / total; 0 when the total is 0 or less or either is not finite.
double creditsTargetSweep(double creditsEarned, double creditsTotal);
// The number shown at `angle`: angle × 2 × total / 3π.
double creditsNumberAt(double angle, double creditsTotal);
// One decimal ("132.0").
QString creditsText(double number);

// The gender ring: malePercent × 2π / 100, the share held within 0 … 100 (NaN gives 0).
double clampedPercent(double percent);
double ringTargetSweep(double malePercent);

// An angle as a painter draws it: a sweep past one full turn looks the same as one turn.
double drawableSweep(double angle);

}  // namespace zenmark::gauge_math
