/*
 * Draws a grade-point gauge: a ProgressArc in a 200-pixel square at the widget's centre, the
 * number and caption stacked over it, and the scale ends 5 and 10 below. One ChartAnimation drives
 * the fill. The arc's sweep and the shown number both come from the eased progress times the
 * target sweep, so they move together. setData refills only when the value changes.
 */
#include "widgets/charts/gpa_guage_chart.h"

#include "config/theme/theme.h"
#include "core/figure_words.h"
#include "core/gauge_math.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/charts/progress_arc.h"

#include <QPainter>

#include <cmath>

namespace zenmark {

namespace {
constexpr double arcBoxSide = 200;
constexpr double numberSize = 40;
constexpr double scaleEndSize = 26;
}  // namespace

GpaGuageChart::GpaGuageChart(GpaGaugeData data, QWidget* parent)
    : QWidget(parent),
      data_(std::move(data)),
      animController_(
          new ChartAnimation(this, gauge_math::fillDurationMs, gauge_math::fillEasing())) {
    installAccessibleInterfaces();
    setAccessibleName(data_.gaugeLabel);
    describe();
    // The fill is restarted here, but it only runs once the gauge is shown.
    _initializeAnimation();
}

// Readers hear the value the fill is heading for, not a number passing by.
void GpaGuageChart::describe() {
    describeFigure(this, figure_words::gauge(data_.gaugeLabel, data_.gpaValue, 10));
}

void GpaGuageChart::_initializeAnimation() {
    // The target is fixed when the value is set, and currentSweep scales it by the eased progress.
    targetSweep_ = gauge_math::gpaTargetSweep(data_.gpaValue);
    animController_->restart();
}

void GpaGuageChart::setData(GpaGaugeData data) {
    // NaN never equals itself, so a value that is not a number always refills.
    const bool valueChanged = !(data.gpaValue == data_.gpaValue);
    data_ = std::move(data);
    setAccessibleName(data_.gaugeLabel);
    describe();
    if (valueChanged) {
        // Screen readers hear of the new value only when it changed, before the refill starts.
        QAccessibleValueChangeEvent event(this, data_.gpaValue);
        QAccessible::updateAccessibility(&event);
        _initializeAnimation();
    } else {
        // With the same value, this only repaints for the new label and leaves any running fill
        // where it is.
        update();
    }
}

double GpaGuageChart::currentSweep() const {
    return targetSweep_ * animController_->value();
}

QString GpaGuageChart::currentNumberText() const {
    // A value that is not finite shows gpaText(NAN) however far the arc has gone. Otherwise the
    // number is read back from the current sweep.
    if (!std::isfinite(data_.gpaValue)) return gauge_math::gpaText(NAN);
    return gauge_math::gpaText(gauge_math::gpaNumberAt(currentSweep()));
}

bool GpaGuageChart::isAnimating() const {
    return animController_->isRunning();
}

void GpaGuageChart::finishAnimation() {
    animController_->finish();
}

void GpaGuageChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextTheme text = chartTextTheme(this);
    const QRectF area = rect();

    // Translating to the box corner lets ProgressArc paint at its own origin, and restore undoes
    // the move before the text is drawn.
    const QPointF arcOrigin(area.center().x() - arcBoxSide / 2, area.center().y() - arcBoxSide / 2);
    painter.save();
    painter.translate(arcOrigin);
    ProgressArc(ProgressArc::Variant::gradePoint, currentSweep(), color(Palette::shimmerBase),
                color(Palette::brandGreen))
        .paint(painter);
    painter.restore();

    // The number and the caption, one above the other, centred together.
    const QFont numberFont = fixedFont(numberSize, true);
    const QFont captionFont = text.display24.font(true);
    const double numberHeight = QFontMetricsF(numberFont).height();
    const double captionHeight = QFontMetricsF(captionFont).height();
    // Centres the number-and-caption block: heights 48 and 30 put its top 39 above the centre.
    const double top = area.center().y() - (numberHeight + captionHeight) / 2;
    painter.setFont(numberFont);
    painter.setPen(color(Palette::brandGreen));
    painter.drawText(QRectF(area.left(), top, area.width(), numberHeight), Qt::AlignCenter,
                     currentNumberText());
    painter.setFont(captionFont);
    painter.setPen(color(Palette::neutralGrey));
    painter.drawText(QRectF(area.left(), top + numberHeight, area.width(), captionHeight),
                     Qt::AlignCenter, data_.gaugeLabel);

    // The scale's ends below the arc's two ends.
    const QFont endFont = fixedFont(scaleEndSize, true);
    const QFontMetricsF endMetrics(endFont);
    painter.setFont(endFont);
    painter.setPen(color(Palette::textPrimary));
    // Setting the baseline 8 above the bottom, less the descent, keeps descenders inside. "10" is
    // right-aligned 70 from the right edge by subtracting its advance.
    const double baseline = area.bottom() - 8 - endMetrics.descent();
    painter.drawText(QPointF(area.left() + 80, baseline), QStringLiteral("5"));
    const QString ten = QStringLiteral("10");
    painter.drawText(QPointF(area.right() - 70 - endMetrics.horizontalAdvance(ten), baseline), ten);
}

}  // namespace zenmark
