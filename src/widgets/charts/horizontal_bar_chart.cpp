/*
 * Draws a horizontal percentage bar chart: an icon-and-title heading, then a plot whose layout
 * (plotRect, barThickness, barCenter) is worked out again from the widget's current size on every
 * call rather than cached. setBars stores labels, percentages and counts, records how long each
 * bar is drawn at that moment in from_, and restarts transition_. paintEvent then interpolates
 * each bar from that length to its new target by the transition's value. Mouse events only store
 * the pointer and repaint, and paintEvent draws the tooltip for the bar under it. The
 * QEvent::ToolTip path shows a cut category label whole. The accessible parts and the figure
 * description come from figure_words for the first count_ categories.
 */
#include "widgets/charts/horizontal_bar_chart.h"

#include "config/theme/theme.h"
#include "core/chart_inputs.h"
#include "core/figure_words.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/svg_icon.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace zenmark {

namespace {

constexpr double iconSide = 25;
constexpr double iconGap = 12;
constexpr double headingGap = 5;
// Upper bound for a bar's thickness; barThickness shrinks it when many categories share a short
// plot.
constexpr double barThicknessMax = 15;
constexpr double barRadius = 5;
constexpr double barOutline = 2;
constexpr double valueStep = 20;
// Insets handed to axisNameSpan to shorten the bands the two axis names are centred in.
constexpr double valueNameInset = 50;
constexpr double categoryNameInset = 60;
// Slack in pixels for hit-testing in barAt: past the plot's right end, and above and below each
// bar.
constexpr double touchReach = 4;
// Distance passed to paintTooltip between the bar's right end and the tooltip.
constexpr double tooltipMargin = 30;
constexpr double tooltipFontSize = 12;

// Lays `text` out in lines of `width`, breaking between words or, for a word too long for
// a line, anywhere; stops after `maxLines`.
QStringList breakLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Text left over after maxLines lines is dropped; categoryLabel detects this by comparing the
    // joined lines with the whole text.
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Held at 1 or more, so a label column of zero or negative width still gets a positive
        // line width.
        line.setLineWidth(std::max(1.0, width));
        // Trimming removes the space left at a word break, so right-aligned lines end flush
        // against the plot.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

double usableLabelSpace(std::optional<double> labelSpace) {
    // Examples: absent gives 60, 250 gives 200, -5 gives 0. A NaN or infinite value falls back to
    // 60 before clamping.
    const double space = labelSpace.value_or(60);
    return std::isfinite(space) ? std::clamp(space, 0.0, 200.0) : 60;
}

HorizontalBarChart::HorizontalBarChart(HorizontalBarStyle style, QWidget* parent)
    : QWidget(parent),
      style_(std::move(style)),
      transition_(
          new ChartAnimation(this, chart_style::transitionMs, QEasingCurve(QEasingCurve::Linear))) {
    installAccessibleInterfaces();
    setMouseTracking(true);
    // Starts finished. count_ is 0 here, so the first setBars records no drawn lengths, and every
    // bar then grows from 0.
    transition_->finish();
}

std::vector<AccessibleItem> HorizontalBarChart::accessibleParts() const {
    const QStringList words =
        figure_words::percentageBars(labels_.mid(0, count_), percentages_.mid(0, count_));
    std::vector<AccessibleItem> parts;
    for (int i = 0; i < int(words.size()); ++i) {
        // A short bar is still a place to point at: its row across the plot.
        QRect row = barRect(i).toAlignedRect();
        // Rows keep the bar's vertical span but reach at least to the plot's right edge.
        row.setRight(std::max(row.right(), int(plotRect().right())));
        parts.push_back({words[i], row});
    }
    return parts;
}

void HorizontalBarChart::setBars(QStringList labels, QList<double> percentages,
                                 QList<qint64> baseCounts, bool withCounts) {
    // Bars move from where they are drawn now.
    std::vector<double> shown;
    // The drawn lengths are taken before the lists are replaced, using the same interpolation as
    // paintEvent. For example, from 20 toward 60 at t 0.5 gives 40, so a restart mid-transition
    // continues from 40 instead of jumping.
    const double t = transition_->value();
    for (int i = 0; i < count_; ++i) {
        const double target = bar_chart::drawnPercentage(percentages_[i]);
        const double from = i < int(from_.size()) ? from_[size_t(i)] : 0;
        shown.push_back(from + (target - from) * t);
    }
    labels_ = std::move(labels);
    percentages_ = std::move(percentages);
    baseCounts_ = std::move(baseCounts);
    // The count list only joins the drawable-count choice when withCounts is set.
    count_ = bar_chart::drawableCount(int(labels_.size()), int(percentages_.size()),
                                      withCounts ? int(baseCounts_.size()) : -1);
    // from_ can be shorter than the new count_; bars past its end start from 0 here and in
    // paintEvent.
    from_ = std::move(shown);
    setAccessibleName(style_.title);
    describeFigure(this, figure_words::sentence(figure_words::percentageBars(
                             labels_.mid(0, count_), percentages_.mid(0, count_))));
    transition_->restart();
    updateGeometry();
}

void HorizontalBarChart::finishAnimation() {
    transition_->finish();
}

QSize HorizontalBarChart::sizeHint() const {
    return {340, heightForWidth(340)};
}

// Example: zero margins, a title font no taller than the 25 px icon, aspect 1 and width 340 give
// 25 + 5 + 340 = 370.
int HorizontalBarChart::heightForWidth(int width) const {
    const double chartWidth = width - style_.chartMargins.left() - style_.chartMargins.right();
    return int(headingHeight() + headingGap + style_.chartMargins.top() +
               style_.chartMargins.bottom() + chartWidth * style_.aspect);
}

double HorizontalBarChart::headingHeight() const {
    // The heading row is at least as tall as the icon, taller when the title font needs it.
    return std::max(iconSide, QFontMetricsF(style_.titleFont).height());
}

QRectF HorizontalBarChart::plotRect() const {
    const QMargins& m = style_.chartMargins;
    const QRectF chart = QRectF(rect()).adjusted(m.left(), headingHeight() + headingGap + m.top(),
                                                 -m.right(), -m.bottom());
    // The left side reserves the category axis name band plus the label column; the bottom
    // reserves the value labels plus the value axis name band.
    const double left = chart_style::axisNameBand + style_.labelSpace;
    const double bottom = style_.valueReserved + chart_style::axisNameBand;
    // Room for half of the "100" label past the plot's right end.
    const double right =
        QFontMetricsF(fixedFont(10, true)).horizontalAdvance(QStringLiteral("100")) / 2;
    QRectF plot = chart.adjusted(left, 0, -right, -bottom);
    // Kept at least 1 × 1, so bar lengths and slot heights worked out from it stay positive in a
    // tiny widget.
    if (plot.width() < 1) plot.setWidth(1);
    if (plot.height() < 1) plot.setHeight(1);
    return plot;
}

double HorizontalBarChart::barThickness() const {
    // Many categories in a short chart get thinner bars rather than overlapping ones.
    if (count_ == 0) return barThicknessMax;
    // Example: a 100 px plot with 10 categories gives 100 / 10 × 0.8 = 8. With 3 categories it
    // gives 26.7, capped at 15.
    return std::min(barThicknessMax, plotRect().height() / count_ * 0.8);
}

double HorizontalBarChart::barCenter(int index) const {
    // Bars spread evenly: equal space above, between and below them.
    const QRectF plot = plotRect();
    const double thickness = barThickness();
    // Example: plot height 100, 3 bars of 15 give space (100 − 45) / 4 = 13.75, so the centres are
    // at 21.25, 50 and 78.75 below the plot's top.
    const double space = std::max(0.0, (plot.height() - count_ * thickness) / (count_ + 1));
    return plot.top() + space * (index + 1) + thickness * index + thickness / 2;
}

QRectF HorizontalBarChart::barRectFor(int index, double percentage) const {
    const QRectF plot = plotRect();
    const double thickness = barThickness();
    // 100 maps to the full plot width; paintEvent passes 100 to draw each bar's track.
    const double length = bar_chart::drawnPercentage(percentage) / 100 * plot.width();
    return QRectF(plot.left(), barCenter(index) - thickness / 2, length, thickness);
}

QRectF HorizontalBarChart::barRect(int index) const {
    // Out-of-range indices give an empty rect. The length uses the target percentage, not the
    // animated one.
    if (index < 0 || index >= count_) return {};
    return barRectFor(index, percentages_[index]);
}

int HorizontalBarChart::barAt(QPointF position) const {
    const QRectF plot = plotRect();
    // The horizontal test spans the whole track, so pointing past the end of a short bar still
    // hits it.
    if (position.x() < plot.left() || position.x() > plot.right() + touchReach) return -1;
    const double half = barThickness() / 2 + touchReach;
    // Scanning from the top, the first bar whose widened band contains y wins.
    for (int i = 0; i < count_; ++i) {
        if (std::abs(position.y() - barCenter(i)) <= half) return i;
    }
    return -1;
}

QStringList HorizontalBarChart::tooltipAt(QPointF position) const {
    const int i = barAt(position);
    if (i < 0) return {};
    const double percentage = percentages_[i];
    // The two-line form pairs the value with the category's base count from setBars.
    if (!style_.twoLineTooltip) return {bar_chart::sample9Tooltip(percentage)};
    return {bar_chart::sample11TooltipValue(percentage),
            bar_chart::sample11TooltipCount(percentage, baseCounts_[i])};
}

void HorizontalBarChart::mouseMoveEvent(QMouseEvent* event) {
    // Only stored here; paintEvent finds the bar under the pointer and draws the tooltip.
    pointer_ = event->position();
    update();
}

void HorizontalBarChart::mousePressEvent(QMouseEvent* event) {
    pointer_ = event->position();
    update();
}

void HorizontalBarChart::leaveEvent(QEvent*) {
    // Clearing the pointer makes the next paint draw no tooltip.
    pointer_.reset();
    update();
}

void HorizontalBarChart::paintHeading(QPainter& painter) {
    const double heading = headingHeight();
    const QFontMetricsF metrics(style_.titleFont);
    const double maxTitle = std::max(0.0, width() - iconSide - iconGap);
    const QString title = style_.elideTitle
                              ? metrics.elidedText(style_.title, Qt::ElideRight, maxTitle)
                              : style_.title;
    const double titleWidth = std::min(maxTitle, metrics.horizontalAdvance(title));
    // The icon and title are centred as one group. Example: width 340 and a 100 px title give left
    // (340 − 25 − 12 − 100) / 2 = 101.5. A title wider than maxTitle is measured as maxTitle,
    // which puts the group at 0.
    const double left = std::max(0.0, (width() - iconSide - iconGap - titleWidth) / 2);
    SvgIcon::paint(painter, QRectF(left, (heading - iconSide) / 2, iconSide, iconSide),
                   style_.iconPath, style_.iconTint);
    painter.setFont(style_.titleFont);
    painter.setPen(color(Palette::textPrimary));
    // One pixel of slack, so the measured advance does not clip the last glyph.
    painter.drawText(QRectF(left + iconSide + iconGap, 0, titleWidth + 1, heading),
                     Qt::AlignVCenter | Qt::AlignLeft, title);
}

void HorizontalBarChart::paintAxes(QPainter& painter, const QRectF& plot) {
    const AppTextTheme text = chartTextTheme(this);
    // Value labels along the bottom.
    const QFont valueFont = fixedFont(10, true);
    const QFontMetricsF valueMetrics(valueFont);
    painter.setFont(valueFont);
    painter.setPen(color(Palette::textMuted));
    // Six labels, 0, 20, … 100. Steps of 20 add up exactly in double, so 100 is reached.
    for (double value = 0; value <= 100; value += valueStep) {
        const double x = plot.left() + value / 100 * plot.width();
        const QString label = style_.roundValueLabels ? bar_chart::roundedLabel(value)
                                                      : bar_chart::truncatedLabel(value);
        // Each label is centred in a 40 px box around its tick, valueLabelGap below the plot.
        painter.drawText(
            QRectF(x - 20, plot.bottom() + style_.valueLabelGap, 40, valueMetrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, label);
    }
    // Axis names: the value axis' under its labels, the category axis' left of the labels.
    const QMargins& m = style_.chartMargins;
    painter.setPen(color(Palette::neutralGrey));
    painter.setFont(fixedFont(12, true));
    // The value axis name sits in the band just above the bottom margin, across the plot's width.
    const QRectF valueBand(plot.left(), height() - m.bottom() - chart_style::axisNameBand,
                           plot.width(), chart_style::axisNameBand);
    painter.drawText(axisNameSpan(valueBand, valueNameInset, Qt::Horizontal),
                     Qt::AlignCenter | Qt::TextDontClip, style_.valueAxisName);
    const QFont categoryNameFont = text.headline14.font(true);
    painter.setFont(categoryNameFont);
    const QRectF categoryBand(m.left(), plot.top(), chart_style::axisNameBand, plot.height());
    const QRectF span = axisNameSpan(categoryBand, categoryNameInset, Qt::Vertical);
    // The category axis name is drawn reading upward in the band left of the labels, elided to the
    // longer of the span and the band.
    drawUpwardText(painter, span,
                   QFontMetricsF(categoryNameFont)
                       .elidedText(style_.categoryAxisName, Qt::ElideRight,
                                   std::max(span.height(), categoryBand.height())));

    // Category labels, right against the plot, one per bar.
    const QFont labelFont = fixedFont(style_.categoryLabelSize, true);
    const QFontMetricsF labelMetrics(labelFont);
    painter.setFont(labelFont);
    painter.setPen(color(Palette::white));
    const double labelWidth = style_.labelSpace;
    const double lineHeight = labelMetrics.lineSpacing();
    // Labels are drawn at the same stride cutLabelAt uses, so only drawn labels answer hover
    // hints.
    for (int i = 0; i < count_; i += labelStride()) {
        const CategoryLabel label = categoryLabel(i);
        double y = label.box.top();
        painter.save();
        // The label box ends at the plot's left edge. Together with TextDontClip on a left-aligned
        // overlong line, the clip cuts that line at the column's right edge.
        painter.setClipRect(label.box);
        for (const QString& line : label.lines) {
            const bool fits = labelMetrics.horizontalAdvance(line) <= labelWidth;
            // A line too long for the column is cut at its end, not its start.
            painter.drawText(
                QRectF(label.box.left(), y, labelWidth, lineHeight),
                Qt::AlignVCenter | (fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextDontClip,
                line);
            y += lineHeight;
        }
        painter.restore();
    }
}

// Each label keeps to its bar's slot: fewer lines when the slot is short, and only every few
// labels when even one line is taller than a slot.
int HorizontalBarChart::labelLineLimit() const {
    const double lineHeight =
        QFontMetricsF(fixedFont(style_.categoryLabelSize, true)).lineSpacing();
    const QRectF plot = plotRect();
    // Example: a 100 px plot with 5 categories gives 20 px slots. With a 14 px line spacing that
    // is int(1.43) = 1 line, then held within 1 … categoryLabelLines.
    const double slotHeight = count_ > 0 ? plot.height() / count_ : plot.height();
    return std::clamp(int(slotHeight / lineHeight), 1, std::max(1, style_.categoryLabelLines));
}

int HorizontalBarChart::labelStride() const {
    const double lineHeight =
        QFontMetricsF(fixedFont(style_.categoryLabelSize, true)).lineSpacing();
    const QRectF plot = plotRect();
    const double slotHeight = count_ > 0 ? plot.height() / count_ : plot.height();
    // Example: 5 px slots and 14 px lines give ceil(2.8) = 3, so every third label is drawn.
    return slotHeight >= lineHeight ? 1 : int(std::ceil(lineHeight / slotHeight));
}

HorizontalBarChart::CategoryLabel HorizontalBarChart::categoryLabel(int index) const {
    const QFont font = fixedFont(style_.categoryLabelSize, true);
    const QFontMetricsF metrics(font);
    const double width = style_.labelSpace;
    const int lineLimit = labelLineLimit();
    const QString& text = labels_[index];
    CategoryLabel label;
    // When both the slot and the style allow one line, the whole text is kept on that line and the
    // clip cuts it, rather than breakLines dropping words.
    label.lines = lineLimit == 1 && style_.categoryLabelLines == 1
                      ? QStringList{text}
                      : breakLines(text, font, width, lineLimit);
    const double blockHeight = label.lines.size() * metrics.lineSpacing();
    label.box =
        QRectF(plotRect().left() - width, barCenter(index) - blockHeight / 2, width, blockHeight);
    const bool tooWide =
        std::any_of(label.lines.begin(), label.lines.end(),
                    [&](const QString& line) { return metrics.horizontalAdvance(line) > width; });
    // A break inside a word also marks the label cut. For example, lines "Engin" and "eering"
    // rejoin as "Engin eering", which differs from the text.
    label.cut = tooWide || label.lines.join(QLatin1Char(' ')).simplified() != text.simplified();
    return label;
}

QString HorizontalBarChart::cutLabelAt(QPointF position) const {
    for (int i = 0; i < count_; i += labelStride()) {
        const CategoryLabel label = categoryLabel(i);
        // The first drawn label whose box contains the point decides; an uncut label gives an
        // empty string.
        if (label.box.contains(position)) return label.cut ? labels_[i] : QString();
    }
    return {};
}

// A category label cut to fit its column shows whole as the hover hint.
bool HorizontalBarChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = cutLabelAt(help->pos());
        if (whole.isEmpty()) {
            // With no cut label under the pointer, any open tooltip is hidden. Returning true
            // keeps QWidget's own tooltip handling from running.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), whole, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void HorizontalBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHeading(painter);
    const QRectF plot = plotRect();
    paintAxes(painter, plot);

    const double t = transition_->value();
    for (int i = 0; i < count_; ++i) {
        // Each bar first gets its full-length track in shimmerBase, under the coloured bar.
        const QRectF track = barRectFor(i, 100);
        const double trackRadius = std::min(barRadius, track.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::shimmerBase));
        painter.drawRoundedRect(track, trackRadius, trackRadius);

        const double target = bar_chart::drawnPercentage(percentages_[i]);
        const double from = i < int(from_.size()) ? from_[size_t(i)] : 0;
        const QRectF bar = barRectFor(i, from + (target - from) * t);
        // A bar that has not grown yet draws only its track.
        if (bar.width() <= 0) continue;
        // The radius is also limited by half the width, so a very short bar stays a rounded shape.
        const double radius = std::min({barRadius, bar.height() / 2, bar.width() / 2});
        painter.setPen(QPen(style_.barColor, barOutline));
        painter.setBrush(style_.barColor);
        // Inset by half the outline, so the stroke stays inside the bar's rect.
        painter.drawRoundedRect(
            bar.adjusted(barOutline / 2, barOutline / 2, -barOutline / 2, -barOutline / 2), radius,
            radius);
    }

    if (pointer_) {
        const int i = barAt(*pointer_);
        if (i >= 0) {
            const QStringList texts = tooltipAt(*pointer_);
            std::vector<TooltipLine> lines;
            lines.push_back({texts.value(0), style_.barColor, fixedFont(tooltipFontSize, true)});
            if (texts.size() > 1) {
                lines.push_back({texts.value(1), color(Palette::accentAmber),
                                 fixedFont(tooltipFontSize, false)});
            }
            // The tooltip is anchored to the bar's final end (barRect), not to the animated
            // length.
            const QRectF bar = barRect(i);
            paintTooltip(painter, lines, QPointF(bar.right(), bar.center().y()), tooltipMargin,
                         rect(), TooltipSide::right);
        }
    }
}

}  // namespace zenmark
