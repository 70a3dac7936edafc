#pragma once

#include <QEasingCurve>

namespace zenmark::Motion {

// The easing curves of every animation, and the durations several components share.
inline QEasingCurve easeInOut() {
    return QEasingCurve(QEasingCurve::InOutCubic);
}
inline QEasingCurve easeIn() {
    return QEasingCurve(QEasingCurve::InCubic);
}

inline constexpr int shimmerSweepMs = 1500;
inline constexpr int imageFadeInMs = 500;
inline constexpr int messageBarSlideMs = 250;

}  // namespace zenmark::Motion
