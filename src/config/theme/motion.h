#pragma once

#include <QEasingCurve>

namespace zenmark::Motion {

// The curves and durations animations use, in one place.
inline QEasingCurve easeInOut() {
    return QEasingCurve(QEasingCurve::InOutCubic);
}
inline QEasingCurve easeIn() {
    return QEasingCurve(QEasingCurve::InCubic);
}
inline QEasingCurve linear() {
    return QEasingCurve(QEasingCurve::Linear);
}

inline constexpr int shimmerSweepMs = 1500;
inline constexpr int themeChangeMs = 200;
inline constexpr int imageFadeInMs = 500;
inline constexpr int messageBarSlideMs = 250;

}  // namespace zenmark::Motion
