/*
 * Draws the pass/fail ring with its legend underneath and animates every change. Sections and
 * legend rows are built from the stats in the constructor and in setData, then cached. Painting,
 * hit testing and midpoints all read shownValues and currentThickness, which blend the saved
 * from-state with the target by the transition's progress. Every data or highlight change calls
 * startTransition before changing the target, so an interrupted animation carries on from what is
 * on screen. Pointer moves and presses highlight the section under the pointer through sectionAt;
 * release and leave clear it.
 */
#include "widgets/charts/pass_pie_chart.h"

#include "config/theme/theme.h"
#include "core/figure_words.h"
#include "core/gauge_math.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/charts/indicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zenmark {

namespace {

using gauge_math::pi;

// Sizes in unscaled pie units: the hole radius plus the highlighted thickness is 100, so the pie
// needs a 200 × 200 square and is never drawn larger.
constexpr double holeRadius = 60;
constexpr double normalThickness = 30;
constexpr double highlightThickness = 40;
constexpr double sectionGap = 3;
constexpr double normalTitleSize = 13;
constexpr double highlightTitleSize = 25;
// Width over height at natural size: a width of 330 asks for ceil(330 / 1.3) = 254.
constexpr double aspectRatio = 1.3;
constexpr double legendGap = 10;
constexpr double dividerHeight = 16;
constexpr double rowGap = 6;

// A ring segment whose straight edges run parallel to the section's boundary rays, half the
// gap away from them, so neighbouring sections are separated by a band of even width.
QPainterPath ringSegment(QPointF center, double inner, double outer, double start, double sweep,
                         double halfGap) {
    // shift(r) is the angle an edge at radius r moves in so that its distance from the boundary
    // ray is halfGap (sin shift = halfGap / r). At radius 60 with halfGap 1.5 this is about 0.025
    // rad; at a radius not above halfGap it is pi / 2.
    QPainterPath path;
    const auto shift = [&](double radius) {
        return radius > halfGap ? std::asin(halfGap / radius) : pi / 2;
    };
    const double outerStart = start + shift(outer);
    const double outerSweep = sweep - 2 * shift(outer);
    // A section too narrow to survive the gap at its outer rim yields an empty path and draws
    // nothing.
    if (outerSweep <= 0) return path;
    const double innerShift = shift(inner);
    // The inner rim loses more angle than the outer one, because shift grows as the radius
    // shrinks; it is clamped at 0.
    const double innerSweep = std::max(0.0, sweep - 2 * innerShift);
    const QRectF outerBox(center.x() - outer, center.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(center.x() - inner, center.y() - inner, 2 * inner, 2 * inner);
    const double toDegrees = 180.0 / pi;
    // QPainterPath angles turn counter-clockwise; ours turn clockwise.
    path.arcMoveTo(outerBox, -outerStart * toDegrees);
    path.arcTo(outerBox, -outerStart * toDegrees, -outerSweep * toDegrees);
    if (innerSweep > 0) {
        // The inner arc runs backwards from the far end toward the start, so the outline goes out
        // along the outer arc and back along the inner one, and closeSubpath draws the remaining
        // straight edge.
        const double innerEnd = start + innerShift + innerSweep;
        path.arcTo(innerBox, -innerEnd * toDegrees, innerSweep * toDegrees);
    } else {
        // Without an inner arc the segment narrows to a point on its middle ray, halfGap beyond
        // the hole's edge.
        path.lineTo(center + QPointF(std::cos(start + sweep / 2), std::sin(start + sweep / 2)) *
                                 (inner + halfGap));
    }
    path.closeSubpath();
    return path;
}

// Two concentric circles under the odd-even rule leave the inner disc unfilled, giving a ring with
// no seam.
QPainterPath fullRing(QPointF center, double inner, double outer) {
    QPainterPath path;
    path.addEllipse(center, outer, outer);
    path.addEllipse(center, inner, inner);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

}  // namespace

PassPieChart::PassPieChart(PassPieData data, std::string strengthKey, QWidget* parent)
    : QWidget(parent),
      data_(std::move(data)),
      strengthKey_(std::move(strengthKey)),
      transition_(
          new ChartAnimation(this, chart_style::transitionMs, QEasingCurve(QEasingCurve::Linear))) {
    // Tracking is needed so mouseMoveEvent highlights sections without a button held.
    setMouseTracking(true);
    installAccessibleInterfaces();
    setAccessibleName(QStringLiteral("Pass / Fail Ratio"));
    sections_ = pass_pie::showingSections(data_.passStats);
    legend_ = pass_pie::legendRows(data_.passStats, strengthKey_);
    describeFigure(this, figure_words::passSummary(sections_));
    // The from-state equals the target and the transition is finished, so the first paint shows
    // the final chart without animating in.
    fromValues_ = targetValues();
    for (int i = 0; i < int(sections_.size()); ++i) fromThickness_.push_back(targetThickness(i));
    transition_->finish();
}

void PassPieChart::setData(PassPieData data) {
    // This must come before sections_ is replaced, so the from-state records the old values and
    // thicknesses.
    startTransition();
    data_ = std::move(data);
    sections_ = pass_pie::showingSections(data_.passStats);
    legend_ = pass_pie::legendRows(data_.passStats, strengthKey_);
    describeFigure(this, figure_words::passSummary(sections_));
    updateGeometry();
    update();
}

std::vector<pass_pie::Section> PassPieChart::showingSections() const {
    return sections_;
}

std::vector<pass_pie::LegendRow> PassPieChart::legendRows() const {
    return legend_;
}

QColor PassPieChart::statusColor(pass_pie::Status status) {
    switch (status) {
        case pass_pie::Status::failed:
            return color(Palette::alertRed);
        case pass_pie::Status::detained:
            return color(Palette::accentAmber);
        case pass_pie::Status::malpractice:
            return color(Palette::accentPink);
        case pass_pie::Status::passed:
            return color(Palette::brandGreen);
        case pass_pie::Status::notAttempted:
            return color(Palette::infoBlue);
    }
    return color(Palette::neutralGrey);
}

double PassPieChart::legendHeight() const {
    // With 3 rows of height 20: 10 + 16 + 10 + 60 + 2 × 6 = 108.
    const double row = QFontMetricsF(chartTextTheme(this).headline14.font(true)).height();
    const double rows = double(legend_.size());
    return legendGap + dividerHeight + legendGap + rows * row + std::max(0.0, rows - 1) * rowGap;
}

QSize PassPieChart::sizeHint() const {
    return {330, heightForWidth(330)};
}

int PassPieChart::heightForWidth(int width) const {
    // The larger of width / 1.3 and the legend plus 120 for the pie; at 330 wide with a 108
    // legend, max(254, 228) = 254.
    return std::max(int(std::ceil(width / aspectRatio)), int(std::ceil(legendHeight() + 120)));
}

PassPieChart::Geometry PassPieChart::layoutGeometry() const {
    Geometry g;
    const double legend = legendHeight();
    g.legend = QRectF(0, height() - legend, width(), legend);
    // The largest square above the legend, never negative; a side of 150 gives scale 150 / 200 =
    // 0.75, and 200 or more gives 1.
    const double side = std::max(0.0, std::min<double>(width(), height() - legend));
    // Shrink the pie only when its square is too small for the highlighted ring.
    const double full = 2 * (holeRadius + highlightThickness);
    g.scale = side >= full ? 1.0 : side / full;
    g.center = QPointF(width() / 2.0, (height() - legend) / 2.0);
    return g;
}

std::vector<double> PassPieChart::targetValues() const {
    std::vector<double> values;
    for (const auto& section : sections_) values.push_back(section.value);
    return values;
}

double PassPieChart::targetThickness(int index) const {
    return index == highlightedSection_ ? highlightThickness : normalThickness;
}

std::vector<double> PassPieChart::shownValues() const {
    // t runs from 0 to 1 over the transition. Sections with no saved from-value take their target
    // straight away.
    const double t = transition_->value();
    std::vector<double> values = targetValues();
    for (size_t i = 0; i < values.size() && i < fromValues_.size(); ++i) {
        // From 20 toward 40 at t = 0.25 gives 25.
        values[i] = fromValues_[i] + (values[i] - fromValues_[i]) * t;
    }
    return values;
}

double PassPieChart::currentThickness(int index) const {
    const double target = targetThickness(index);
    // An index with no saved thickness, including -1, is shown at its target.
    if (index < 0 || index >= int(fromThickness_.size())) return target;
    const double t = transition_->value();
    return fromThickness_[size_t(index)] + (target - fromThickness_[size_t(index)]) * t;
}

void PassPieChart::startTransition() {
    // Start from what is on screen now, wherever a running transition has got to.
    std::vector<double> values = shownValues();
    std::vector<double> thickness;
    for (int i = 0; i < int(sections_.size()); ++i) thickness.push_back(currentThickness(i));
    fromValues_ = std::move(values);
    fromThickness_ = std::move(thickness);
    transition_->restart();
}

void PassPieChart::finishAnimation() {
    transition_->finish();
}

void PassPieChart::setHighlighted(int index) {
    // Moving within the same section must not restart the animation on every mouse event.
    if (index == highlightedSection_) return;
    startTransition();
    highlightedSection_ = index;
    update();
}

int PassPieChart::sectionAt(QPointF point) const {
    const Geometry g = layoutGeometry();
    // Undoes the painter's translation and scale so distances compare with the unscaled radii used
    // in paintEvent.
    const QPointF offset = (point - g.center) / g.scale;
    const double radius = std::hypot(offset.x(), offset.y());
    if (radius < holeRadius) return -1;
    double angle = std::atan2(offset.y(), offset.x());
    // atan2 gives -pi … pi; this maps it to 0 … 2 pi, starting at three o'clock and turning
    // clockwise on screen as y grows downward, matching paint order.
    if (angle < 0) angle += 2 * pi;
    const std::vector<double> values = shownValues();
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    // Written as !(total > 0) so a NaN total also counts as nothing to hit.
    if (!(total > 0)) return -1;
    double start = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double sweep = values[i] / total * 2 * pi;
        if (sweep > 0 && angle >= start && angle < start + sweep) {
            // A point inside the section's angle but beyond its current ring thickness hits
            // nothing.
            return radius <= holeRadius + currentThickness(int(i)) ? int(i) : -1;
        }
        start += sweep;
    }
    return -1;
}

std::vector<AccessibleItem> PassPieChart::accessibleParts() const {
    std::vector<AccessibleItem> parts;
    // Each part is a 24 × 24 box around its section's midpoint; sections without words are left
    // out.
    constexpr int reach = 12;  // around the section's midpoint, where a touch picks it
    for (int i = 0; i < int(sections_.size()); ++i) {
        const QStringList words = figure_words::passSections({sections_[size_t(i)]});
        if (words.isEmpty()) continue;
        const QPoint middle = sectionMidpoint(i).toPoint();
        parts.push_back(
            {words.front(), QRect(middle - QPoint(reach, reach), QSize(2 * reach, 2 * reach))});
    }
    return parts;
}

QPointF PassPieChart::sectionMidpoint(int index) const {
    const std::vector<double> values = shownValues();
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    if (index < 0 || index >= int(values.size()) || !(total > 0) || values[size_t(index)] <= 0) {
        return {};
    }
    double start = 0;
    // The same angle accumulation as paintEvent, so the midpoint sits halfway along the drawn
    // sweep.
    for (int i = 0; i < index; ++i) start += values[size_t(i)] / total * 2 * pi;
    const double middle = start + values[size_t(index)] / total * pi;
    const Geometry g = layoutGeometry();
    const double radius = (holeRadius + currentThickness(index) / 2) * g.scale;
    return g.center + QPointF(std::cos(middle), std::sin(middle)) * radius;
}

void PassPieChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Geometry g = layoutGeometry();
    const std::vector<double> values = shownValues();
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    // When exactly one section is positive, it is drawn as a full ring.
    const int drawn =
        int(std::count_if(values.begin(), values.end(), [](double v) { return v > 0; }));

    painter.save();
    painter.translate(g.center);
    painter.scale(g.scale, g.scale);
    painter.setPen(Qt::NoPen);
    // An empty or non-positive total draws a plain grey ring.
    if (!(total > 0)) {
        // Nothing to share out: the bare ring, so the card does not look broken.
        painter.setBrush(color(Palette::shimmerBase));
        painter.drawPath(fullRing({}, holeRadius, holeRadius + normalThickness));
    } else {
        double start = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const double sweep = values[i] / total * 2 * pi;
            if (sweep <= 0) continue;
            const double outer = holeRadius + currentThickness(int(i));
            painter.setBrush(statusColor(sections_[i].status));
            // A single section is a whole ring, without a gap to itself.
            painter.drawPath(
                drawn == 1 ? fullRing({}, holeRadius, outer)
                           : ringSegment({}, holeRadius, outer, start, sweep, sectionGap / 2));
            start += sweep;
        }
        // Titles above every section, halfway across its thickness.
        start = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const double sweep = values[i] / total * 2 * pi;
            if (sweep <= 0) continue;
            const QString& title = sections_[i].title;
            const double middle = start + sweep / 2;
            start += sweep;
            if (title.isEmpty()) continue;
            const double thickness = currentThickness(int(i));
            // grow is 0 at normal thickness and 1 when highlighted; thickness 35 gives 0.5 and a
            // font size of 19, so titles scale with the animation.
            const double grow =
                (thickness - normalThickness) / (highlightThickness - normalThickness);
            const double size = normalTitleSize + (highlightTitleSize - normalTitleSize) * grow;
            const QPointF at =
                QPointF(std::cos(middle), std::sin(middle)) * (holeRadius + thickness / 2);
            painter.setFont(fixedFont(size, true));
            // A 120-wide box two font sizes high, centred on the ring's midline.
            const QRectF box(at.x() - 60, at.y() - size, 120, 2 * size);
            painter.setPen(QColor(0, 0, 0, 110));
            // Four dark copies offset by one pixel outline the title against any section colour.
            for (const QPointF shadow :
                 {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
                painter.drawText(box.translated(shadow), Qt::AlignCenter, title);
            }
            painter.setPen(color(Palette::textPrimary));
            painter.drawText(box, Qt::AlignCenter, title);
        }
    }
    // Restored so the legend is drawn in plain widget coordinates, unscaled.
    painter.restore();

    // The legend: a gap, a divider, a gap, then the rows.
    const QFont rowFont = chartTextTheme(this).headline14.font(true);
    const double rowHeight = QFontMetricsF(rowFont).height();
    double y = g.legend.top() + legendGap;
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawLine(QPointF(0, y + dividerHeight / 2), QPointF(width(), y + dividerHeight / 2));
    y += dividerHeight + legendGap;
    for (const pass_pie::LegendRow& row : legend_) {
        // Strength rows get a muted dot; the others take their status colour.
        const QColor dot = row.strength ? color(Palette::textMuted) : statusColor(row.status);
        Indicator::paint(painter, QRectF(0, y, width(), rowHeight), {dot, row.label, row.count},
                         rowFont);
        y += rowHeight + rowGap;
    }
}

void PassPieChart::mouseMoveEvent(QMouseEvent* event) {
    setHighlighted(sectionAt(event->position()));
}

void PassPieChart::mousePressEvent(QMouseEvent* event) {
    setHighlighted(sectionAt(event->position()));
}

// Releasing clears the highlight, so a press highlights only while held.
void PassPieChart::mouseReleaseEvent(QMouseEvent*) {
    setHighlighted(-1);
}

// Clears the highlight when the pointer leaves, which mouse moves alone would not do.
void PassPieChart::leaveEvent(QEvent*) {
    setHighlighted(-1);
}

}  // namespace zenmark
