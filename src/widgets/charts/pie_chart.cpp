/*
 * Draws the male share of a student body as a ring that grows over a pink circle, with the gender
 * icon inside it and three legend rows below. The constructor and setData derive targetSweep_ from
 * malePercent and restart the ChartAnimation. paintEvent draws the target sweep scaled by the
 * animation's current value. One list from legendRows feeds the painted legend, legendTexts, and
 * the spoken sentence and accessible parts. setData refreshes the spoken description on every
 * call, even when the ring does not regrow.
 */
#include "widgets/charts/pie_chart.h"

#include "core/figure_words.h"
#include "core/gauge_math.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/charts/progress_arc.h"
#include "widgets/svg_icon.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace zenmark {

namespace {
// Offset of the ring area; the painter is translated by this before ProgressArc paints in its
// fixed 200 × 200 box.
constexpr double ringAreaLeft = 40;
constexpr double ringAreaTop = 20;
constexpr double iconSide = 80;
constexpr double legendLeft = 5;
constexpr double legendDot = 10;
constexpr double legendDotGap = 8;
// Distances from the widget's bottom edge to the bottom of each legend row, indexed by row number
// in paintEvent; legendRows must therefore return at most three rows.
constexpr double legendRowsAboveBottom[] = {80, 50, 20};
}  // namespace

PieChart::PieChart(GenderPieData data, QWidget* parent)
    : QWidget(parent),
      data_(std::move(data)),
      animController_(
          new ChartAnimation(this, gauge_math::fillDurationMs, gauge_math::fillEasing())) {
    installAccessibleInterfaces();
    setAccessibleName(QStringLiteral("Gender ratio"));
    describeFigure(this, figure_words::sentence(spokenLegend()));
    _setupAnimation();
}

// Removes the blank padding and the trailing colon so a screen reader hears, for example, "Male
// Students 560 (69.14 %)" rather than the run of spaces in "Male Students       : 560 (69.14 %)".
QStringList PieChart::spokenLegend() const {
    QStringList rows;
    // The labels are padded with blanks to line up their colons on screen.
    for (const LegendRow& row : legendRows())
        rows << row.label.simplified().remove(QRegularExpression(QStringLiteral("\\s*:$"))) + ' ' +
                    row.value;
    return rows;
}

std::vector<AccessibleItem> PieChart::accessibleParts() const {
    std::vector<AccessibleItem> parts;
    // Each legend row becomes one accessible part, with nothing in the item's second field.
    for (const QString& row : spokenLegend()) parts.push_back({row, {}});
    return parts;
}

void PieChart::_setupAnimation() {
    // The final sweep for the share; currentSweep scales it by the controller's progress value.
    targetSweep_ = gauge_math::ringTargetSweep(data_.malePercent);
    animController_->restart();
}

void PieChart::setData(GenderPieData data) {
    // Written as a negated equality, so a NaN share compares as changed on every call and restarts
    // the animation each time.
    const bool shareChanged = !(data.malePercent == data_.malePercent);
    data_ = std::move(data);
    describeFigure(this, figure_words::sentence(spokenLegend()));
    if (shareChanged) {
        _setupAnimation();
    } else {
        // Same share: only the labels, colours or counts changed, so a repaint is enough and a
        // running fill is left undisturbed.
        update();
    }
}

std::vector<PieChart::LegendRow> PieChart::legendRows() const {
    // Clamped so both legend shares stay within 0 … 100 and add up to 100. With 69.14 the male row
    // shows " (69.14 %)" and the female row " (30.86 %)". The student counts are printed as given
    // and are never derived from the percentage.
    const double male = gauge_math::clampedPercent(data_.malePercent);
    const auto share = [](double percent) {
        return QStringLiteral(" (") + QString::number(percent, 'f', 2) + QStringLiteral(" %)");
    };
    return {
        {data_.totalColor, data_.totalLabel, QString::number(data_.studentCount)},
        {data_.maleColor, data_.maleLabel, QString::number(data_.maleStudents) + share(male)},
        {data_.femaleColor, data_.femaleLabel,
         QString::number(data_.femaleStudents) + share(100 - male)},
    };
}

QStringList PieChart::legendTexts() const {
    QStringList texts;
    // Unlike spokenLegend, these keep the label padding and the colon, matching the drawn text.
    for (const LegendRow& row : legendRows()) texts << row.label + ' ' + row.value;
    return texts;
}

double PieChart::currentSweep() const {
    return targetSweep_ * animController_->value();
}

bool PieChart::isAnimating() const {
    return animController_->isRunning();
}

void PieChart::finishAnimation() {
    animController_->finish();
}

void PieChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The save and restore confine the translation to the ring and the icon, so the legend is laid
    // out in widget coordinates.
    painter.save();
    painter.translate(ringAreaLeft, ringAreaTop);
    ProgressArc(ProgressArc::Variant::ring, currentSweep(), data_.femaleColor, data_.maleColor)
        .paint(painter);
    // iconPosition is read in ring-area coordinates because the painter is still translated here.
    SvgIcon::paint(painter, QRectF(data_.iconPosition, QSizeF(iconSide, iconSide)), data_.iconPath,
                   std::nullopt);
    painter.restore();

    const AppTextTheme text = chartTextTheme(this);
    const QFont labelFont = text.headline14.font(false);
    const QFont valueFont = text.headline14.font(true);
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF valueMetrics(valueFont);
    const std::vector<LegendRow> rows = legendRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are anchored to the bottom edge, so they follow a resize. At height 360 the row
        // bottoms are 280, 310 and 340.
        const double bottom = height() - legendRowsAboveBottom[i];
        // The regular label and the bold value share one row box, so the taller font sets its
        // height.
        const double rowHeight = std::max(labelMetrics.height(), valueMetrics.height());
        const QRectF row(legendLeft, bottom - rowHeight, width() - legendLeft, rowHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rows[i].color);
        // A 10 × 10 colour square centred vertically on the row.
        painter.drawRect(
            QRectF(row.left(), row.center().y() - legendDot / 2, legendDot, legendDot));
        const double labelLeft = row.left() + legendDot + legendDotGap;
        const QString label = rows[i].label + ' ';
        painter.setFont(labelFont);
        painter.setPen(color(Palette::textMuted));
        painter.drawText(QRectF(labelLeft, row.top(), row.right() - labelLeft, row.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, label);
        // The value starts right after the measured label, including its trailing space, so the
        // bold figure follows labels of any width.
        const double valueLeft = labelLeft + labelMetrics.horizontalAdvance(label);
        painter.setFont(valueFont);
        painter.setPen(rows[i].color);
        // Widths are clamped at zero so a narrow widget elides the value to nothing instead of
        // passing a negative width.
        painter.drawText(
            QRectF(valueLeft, row.top(), std::max(0.0, row.right() - valueLeft), row.height()),
            Qt::AlignVCenter | Qt::AlignLeft,
            valueMetrics.elidedText(rows[i].value, Qt::ElideRight,
                                    std::max(0.0, row.right() - valueLeft)));
    }
}

}  // namespace zenmark
