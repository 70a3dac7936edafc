#include "widgets/charts/cred_guage_chart.h"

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
constexpr double faceSide = 85;
}

CredGuageChart::CredGuageChart(CredGaugeData data, QWidget* parent)
    : QWidget(parent),
      data_(std::move(data)),
      animController_(
          new ChartAnimation(this, gauge_math::fillDurationMs, gauge_math::fillEasing())) {
    installAccessibleInterfaces();
    setAccessibleName(QStringLiteral("Credits"));
    describe();
    _initializeAnimation();
}

void CredGuageChart::describe() {
    describeFigure(this, figure_words::credits(data_.creditsEarned, data_.creditsTotal));
}

void CredGuageChart::_initializeAnimation() {
    // The arc keeps this target until the value changes, even if the total does.
    targetSweep_ = gauge_math::creditsTargetSweep(data_.creditsEarned, data_.creditsTotal);
    // The number is read back from the arc with the total the arc was drawn for, so a new
    // total alone never makes it show credits the student has not earned.
    sweepTotal_ = data_.creditsTotal;
    animController_->restart();
}

void CredGuageChart::setData(CredGaugeData data) {
    const bool valueChanged = !(data.creditsEarned == data_.creditsEarned);
    data_ = std::move(data);
    describe();
    if (valueChanged) {
        _initializeAnimation();
    } else {
        update();
    }
}

double CredGuageChart::currentSweep() const {
    return targetSweep_ * animController_->value();
}

QString CredGuageChart::currentNumberText() const {
    const double total = sweepTotal_;
    if (!std::isfinite(total) || total <= 0 || targetSweep_ == 0) {
        // Without a usable total there is no angle to read the number from.
        return gauge_math::creditsText(data_.creditsEarned * animController_->value());
    }
    return gauge_math::creditsText(gauge_math::creditsNumberAt(currentSweep(), total));
}

bool CredGuageChart::isAnimating() const {
    return animController_->isRunning();
}

void CredGuageChart::finishAnimation() {
    animController_->finish();
}

void CredGuageChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextTheme text = chartTextTheme(this);
    const QRectF area = rect();
    const QColor arcColor = data_.arcColor.isValid() ? data_.arcColor : color(Palette::brandGreen);

    const QRectF face(area.center().x() - faceSide / 2, area.center().y() - faceSide / 2, faceSide,
                      faceSide);
    painter.save();
    painter.translate(face.topLeft());
    ProgressArc(ProgressArc::Variant::credits, currentSweep(), color(Palette::shimmerBase),
                arcColor)
        .paint(painter);
    painter.restore();

    // The number over an empty caption line, centred together on the face.
    const QFont numberFont = text.headline16.font(true);
    const double numberHeight = QFontMetricsF(numberFont).height();
    const double captionHeight = QFontMetricsF(text.body11.font(true)).height();
    const double top = face.center().y() - (numberHeight + captionHeight) / 2;
    painter.setFont(numberFont);
    painter.setPen(arcColor);
    painter.drawText(QRectF(area.left(), top, area.width(), numberHeight), Qt::AlignCenter,
                     currentNumberText());

    const QFont endFont = text.body11.font(true);
    const QFontMetricsF endMetrics(endFont);
    painter.setFont(endFont);
    painter.setPen(color(Palette::textPrimary));
    const double baseline = area.bottom() - 15 - endMetrics.descent();
    painter.drawText(QPointF(area.left() + 10, baseline), QStringLiteral("0"));
    const QString total = gauge_math::creditsText(data_.creditsTotal);
    painter.drawText(QPointF(area.right() - endMetrics.horizontalAdvance(total), baseline), total);
}

}  // namespace zenmark
