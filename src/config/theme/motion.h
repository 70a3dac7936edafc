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
// A page-wide slide: the introduction's pages, the banner strip.
inline constexpr int pageSlideMs = 500;
// The bottom bar's marker moving to the chosen tab.
inline constexpr int tabSlideMs = 400;
// Going back into place: a carousel page let go half-way, a row swiped but not removed.
inline constexpr int snapBackMs = 200;
// The introduction's dots jumping to the page.
inline constexpr int dotJumpMs = 300;
// One turn of a spinner (the form button, the sign-in wait, the progress circle).
inline constexpr int spinTurnMs = 900;
// A typed digit popping into its box.
inline constexpr int digitEnterMs = 180;

}  // namespace zenmark::Motion
