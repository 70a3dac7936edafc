/*
 * Draws a semester line chart with a mode toggle. SGPA mode shows one green series of per-semester
 * points. CGPA mode shows a CGPA series (amber when hasPassed is set, red otherwise) plus the SGPA
 * series, each filled beneath. setData and toggleMode call startTransition before changing
 * anything, so from_ holds the old series. paintEvent then moves each series that matches one in
 * from_ by colour and point count, and fades in the rest. Semesters without an SGPA get red rings
 * on the bottom axis. Hover lookups by x feed the tooltip drawn in paintEvent. spokenPoints feeds
 * both the figure description and the accessible parts.
 */
#include "widgets/charts/line_chart_sample2.h"

#include "config/theme/theme.h"
#include "core/chart_inputs.h"
#include "core/figure_words.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/pressable.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zenmark {

namespace {

constexpr double sideInset = 15;
constexpr double topInset = 40;
constexpr double rowHeight = 40;
constexpr double leftReserved = 25;
constexpr double bottomReserved = 35;
constexpr double bottomLabelGap = 8;
constexpr double leftNameInset = 50;
constexpr double bottomNameInset = 30;
constexpr double frameWidth = 2.5;
constexpr double lineWidth = 5;
constexpr double dotRadius = 4;
constexpr double dotRing = 2;
constexpr double smoothness = 0.35;
// Horizontal pixel distance within which the pointer touches a point or a backlog marker.
constexpr double touchReach = 10;
constexpr double toggleFontSize = 12;
constexpr double tooltipFontSize = 14;
constexpr double tooltipGap = 16;
constexpr double markerRadius = 6;
constexpr double markerRing = 2.5;

// The mode toggle: the current mode's name on a raised, fully rounded background.
class ModeToggle : public Pressable {
  public:
    ModeToggle() {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void present(const QString& label, QColor color) {
        label_ = label;
        color_ = color;
        setAccessibleName(label);
        // updateGeometry because the width hint follows the label; layoutRow then reads the new
        // sizeHint.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(fixedFont(toggleFontSize, false));
        // Text width plus 32 px of padding; the height fills the 40 px row.
        return QSize(metrics.horizontalAdvance(label_) + 32, int(rowHeight));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = color(Palette::surfaceRaised);
        // Pressed is brightest, then hover or focus, then the plain raised fill.
        if (isDown())
            fill = fill.lighter(130);
        else if (isHovered() || hasFocus())
            fill = fill.lighter(115);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const QRectF box = QRectF(rect()).adjusted(0, 2, 0, -2);
        // A radius of half the height gives fully rounded ends.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(color_);
        painter.setFont(fixedFont(toggleFontSize, false));
        painter.drawText(box, Qt::AlignCenter, label_);
    }

  private:
    QString label_;
    QColor color_;
};

// A curved path through the points: each segment's control points follow the direction
// from the previous to the next point, scaled by the smoothness.
QPainterPath curveThrough(const std::vector<QPointF>& points) {
    QPainterPath path;
    // Empty input gives an empty path. A single point gives only a moveTo, so no line is stroked.
    if (points.empty()) return path;
    path.moveTo(points.front());
    const size_t n = points.size();
    for (size_t i = 1; i < n; ++i) {
        const QPointF& previous = points[i - 1];
        const QPointF& current = points[i];
        // At the ends, missing neighbours repeat the point itself, so end tangents use a one-sided
        // difference.
        const QPointF& beforePrevious = points[i >= 2 ? i - 2 : i - 1];
        const QPointF& next = points[i + 1 < n ? i + 1 : i];
        const QPointF first = previous + (current - beforePrevious) * (smoothness / 2);
        // Example with points A, B, C: the segment A→B gets controls A + (B − A) × 0.175 and B −
        // (C − A) × 0.175.
        const QPointF second = current - (next - previous) * (smoothness / 2);
        path.cubicTo(first, second, current);
    }
    return path;
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the colour's existing alpha rather than replacing it.
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

QString backlogText(int semester) {
    // Used by both spokenPoints and the tooltips, so spoken and shown backlog text match.
    return QStringLiteral("Semester %1: backlogs").arg(semester);
}

}  // namespace

LineChartSample2::LineChartSample2(LineChartData data, QWidget* parent)
    : QWidget(parent),
      data_(std::move(data)),
      transition_(
          new ChartAnimation(this, chart_style::transitionMs, QEasingCurve(QEasingCurve::Linear))),
      toggle_(new ModeToggle),
      info_(new ChartInfoButton(QStringLiteral("Click to understand the line chart"))) {
    installAccessibleInterfaces();
    setAccessibleName(QStringLiteral("Semester performance line chart"));
    setMouseTracking(true);
    toggle_->setParent(this);
    info_->setParent(this);
    toggle_->setOnPressed([this] { toggleMode(); });
    info_->setOnPressed([this] {
        openChartExplanation(
            this,
            QStringLiteral("This line chart represents your academic performance over semesters. "
                           "The X-axis shows the semesters (1 to 8), while the Y-axis indicates "
                           "your grades (SGPA/CGPA). Switch between SGPA and CGPA using the toggle "
                           "button."));
    });
    // The toggle is created as a ModeToggle, so the cast is to its real type.
    static_cast<ModeToggle*>(toggle_)->present(toggleLabel(), color(Palette::materialGreen));
    // The first data is taken as already drawn and the transition finished, so the first paint
    // shows no animation.
    from_ = currentData();
    transition_->finish();
    describeFigure(this, figure_words::sentence(spokenPoints()));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void LineChartSample2::setData(LineChartData data) {
    // Must come before data_ is replaced, so the snapshot in from_ is of the old data.
    startTransition();
    data_ = std::move(data);
    describeFigure(this, figure_words::sentence(spokenPoints()));
    update();
}

QStringList LineChartSample2::spokenPoints() const {
    QStringList words =
        figure_words::semesterPoints(line_chart::sgpaPoints(data_.semesterSgpa), "SGPA");
    // Order: the SGPA point words, then the CGPA word in CGPA mode (none when the CGPA is not
    // finite), then one word per backlog semester. accessibleParts relies on the backlog words
    // coming last.
    if (showCgpa_ && !data_.hasCgpa)
        words << QStringLiteral("No CGPA yet");
    else if (showCgpa_ && std::isfinite(data_.currentCgpa))
        words << QStringLiteral("CGPA ") + QString::number(data_.currentCgpa, 'f', 2);
    for (int semester : line_chart::semestersWithoutSgpa(data_.semesterSgpa))
        words << backlogText(semester);
    return words;
}

std::vector<AccessibleItem> LineChartSample2::accessibleParts() const {
    const std::vector<QPointF> points = line_chart::sgpaPoints(data_.semesterSgpa);
    const QStringList words = spokenPoints();
    constexpr int reach = 8;
    std::vector<AccessibleItem> parts;
    const std::vector<int> backlogs = line_chart::semestersWithoutSgpa(data_.semesterSgpa);
    // The index of the first backlog word, counted from the end of words.
    const int firstBacklog = int(words.size()) - int(backlogs.size());
    const auto around = [](QPointF at) {
        // A 16 × 16 square centred on the point.
        return QRect(at.toPoint() - QPoint(reach, reach), QSize(2 * reach, 2 * reach));
    };
    for (int i = 0; i < int(words.size()); ++i) {
        QRect place = plotRect().toAlignedRect();  // the CGPA line runs across the plot
        // The first points.size() words are placed on their points; the CGPA word keeps the whole
        // plot.
        if (i < int(points.size())) place = around(toPixel(points[size_t(i)]));
        if (i >= firstBacklog) place = around(backlogMarker(backlogs[size_t(i - firstBacklog)]));
        parts.push_back({words[i], place});
    }
    return parts;
}

void LineChartSample2::toggleMode() {
    // Called before the flip, so from_ captures the series of the mode being left.
    startTransition();
    showCgpa_ = !showCgpa_;
    describeFigure(this, figure_words::sentence(spokenPoints()));
    static_cast<ModeToggle*>(toggle_)->present(
        toggleLabel(), color(showCgpa_ ? Palette::accentAmber : Palette::materialGreen));
    // The two labels can differ in width, so the toggle is placed again.
    layoutRow();
    update();
}

QString LineChartSample2::toggleLabel() const {
    return showCgpa_ ? QStringLiteral("CGPA") : QStringLiteral("SGPA");
}

std::vector<LineChartSample2::Series> LineChartSample2::mainData() const {
    return {{color(Palette::brandGreen), line_chart::sgpaPoints(data_.semesterSgpa), 0.2}};
}

std::vector<LineChartSample2::Series> LineChartSample2::cgpaData() const {
    const std::vector<QPointF> sgpa = line_chart::sgpaPoints(data_.semesterSgpa);
    const QColor cgpaColor =
        color(data_.hasPassed.value_or(false) ? Palette::accentAmber : Palette::alertRed);
    // Fill opacities are halved beside the SGPA-only 0.2. The green SGPA series matches its
    // counterpart across a mode switch and moves, while the CGPA series fades in.
    return {{cgpaColor, line_chart::cgpaPoints(sgpa, data_.currentCgpa), 0.1},
            {color(Palette::brandGreen), sgpa, 0.1}};
}

std::vector<LineChartSample2::Series> LineChartSample2::currentData() const {
    return showCgpa_ ? cgpaData() : mainData();
}

void LineChartSample2::startTransition() {
    // Begin from the drawing on screen (a finished transition shows the current data).
    if (transition_->value() >= 1.0) from_ = currentData();
    // Restarting sends the transition's value back toward 0; paintEvent blends from_ toward
    // currentData() by that value.
    transition_->restart();
}

void LineChartSample2::finishAnimation() {
    transition_->finish();
}

QSize LineChartSample2::sizeHint() const {
    return {340, heightForWidth(340)};
}

int LineChartSample2::heightForWidth(int width) const {
    // Example: width 340 gives 40 + 40 + 310 = 390, the toggle row, the top inset and a square
    // chart.
    return int(rowHeight + topInset + std::max(0.0, width - 2 * sideInset));
}

QRectF LineChartSample2::chartSquare() const {
    const double available = std::max(0.0, height() - rowHeight - topInset);
    // Example: 340 × 390 gives side min(310, 310) = 310, placed at x 15, y 80.
    const double side = std::max(0.0, std::min(width() - 2 * sideInset, available));
    // A short chart keeps its square and centres it.
    return QRectF((width() - side) / 2, rowHeight + topInset, side, side);
}

QRectF LineChartSample2::plotRect() const {
    const QRectF square = chartSquare();
    const double left = chart_style::axisNameBand + leftReserved;
    const double bottom = chart_style::axisNameBand + bottomReserved;
    // Space is reserved left and below for the labels and axis names; the top and right edges meet
    // the square.
    QRectF plot = square.adjusted(left, 0, 0, -bottom);
    if (plot.width() < 1) plot.setWidth(1);
    if (plot.height() < 1) plot.setHeight(1);
    return plot;
}

QPointF LineChartSample2::toPixel(QPointF point) const {
    const QRectF plot = plotRect();
    using namespace line_chart;
    // A linear map of line_chart's value range onto the plot, with y inverted so higher grades sit
    // higher.
    return {plot.left() + (point.x() - minX) / (maxX - minX) * plot.width(),
            plot.bottom() - (point.y() - minY) / (maxY - minY) * plot.height()};
}

void LineChartSample2::resizeEvent(QResizeEvent*) {
    layoutRow();
}

void LineChartSample2::layoutRow() {
    const QSize toggleSize = toggle_->sizeHint();
    const QSize infoSize = info_->sizeHint();
    // Two equal gaps before the toggle and one after it.
    const double gap = std::max(0, width() - toggleSize.width() - infoSize.width()) / 3.0;
    toggle_->setGeometry(int(2 * gap), 0, toggleSize.width(), toggleSize.height());
    info_->setGeometry(width() - infoSize.width(), int((rowHeight - infoSize.height()) / 2),
                       infoSize.width(), infoSize.height());
}

std::vector<LineChartSample2::Touched> LineChartSample2::touchedAt(
    QPointF position, const std::vector<Series>& series) const {
    std::vector<Touched> touched;
    for (int s = 0; s < int(series.size()); ++s) {
        // Starting just above touchReach lets a distance of exactly 10 px count. Ties keep the
        // earlier point.
        double best = touchReach + 0.001;
        std::optional<QPointF> nearest;
        for (const QPointF& point : series[size_t(s)].points) {
            const double distance = std::abs(toPixel(point).x() - position.x());
            if (distance < best) {
                best = distance;
                nearest = point;
            }
        }
        // Each series with a point in reach adds one entry: its index and that point's data value.
        if (nearest) touched.push_back({s, *nearest});
    }
    return touched;
}

QStringList LineChartSample2::tooltipAt(QPointF position) const {
    QStringList lines;
    // Only within the plot widened by touchReach left and right.
    if (!plotRect().adjusted(-touchReach, 0, touchReach, 0).contains(position)) return lines;
    for (const Touched& touched : touchedAt(position, currentData())) {
        lines << line_chart::tooltipText(touched.point.y());
    }
    return lines + backlogTooltipsAt(position);
}

QPointF LineChartSample2::backlogMarker(int semester) const {
    // Placed on the bottom axis at the semester's x.
    return toPixel({double(semester), line_chart::minY});
}

QStringList LineChartSample2::backlogTooltipsAt(QPointF position) const {
    QStringList lines;
    // The reach also extends touchReach below the plot, since the ring straddles the bottom edge.
    const QRectF reach = plotRect().adjusted(-touchReach, 0, touchReach, touchReach);
    if (!reach.contains(position)) return lines;
    for (int semester : line_chart::semestersWithoutSgpa(data_.semesterSgpa)) {
        if (std::abs(backlogMarker(semester).x() - position.x()) <= touchReach)
            lines << backlogText(semester);
    }
    return lines;
}

void LineChartSample2::paintBacklogMarkers(QPainter& painter) const {
    painter.save();
    painter.setPen(QPen(color(Palette::alertRed), markerRing));
    painter.setBrush(color(Palette::surface));
    for (int semester : line_chart::semestersWithoutSgpa(data_.semesterSgpa))
        painter.drawEllipse(backlogMarker(semester), markerRadius, markerRadius);
    painter.restore();
}

void LineChartSample2::paintNoCgpaLabel(QPainter& painter, const QFont& font) const {
    const QRectF plot = plotRect();
    // Only y matters; x = 1 is any semester on the horizontal CGPA line.
    const double lineY = toPixel({1, data_.currentCgpa}).y();
    const double height = QFontMetricsF(font).height();
    // Above the line, or below it when the line runs along the top of the plot.
    const double top =
        lineY - height - lineWidth < plot.top() ? lineY + lineWidth : lineY - height - lineWidth;
    painter.save();
    painter.setFont(font);
    painter.setPen(color(Palette::alertRed));
    painter.drawText(QRectF(plot.left(), top, plot.width(), height), Qt::AlignCenter,
                     QStringLiteral("No CGPA yet"));
    painter.restore();
}

void LineChartSample2::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    update();
}

void LineChartSample2::mousePressEvent(QMouseEvent* event) {
    pointer_ = event->position();
    update();
}

void LineChartSample2::leaveEvent(QEvent*) {
    pointer_.reset();
    update();
}

void LineChartSample2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextTheme text = chartTextTheme(this);
    const QRectF square = chartSquare();
    const QRectF plot = plotRect();
    // A zero-size square draws nothing at all.
    if (square.width() <= 0 || square.height() <= 0) return;

    // Axis labels.
    const QFont labelFont = text.body11.font(true);
    const QFontMetricsF labelMetrics(labelFont);
    painter.setFont(labelFont);
    painter.setPen(color(Palette::textPrimary));
    for (int semester = 1; semester <= 8; ++semester) {
        const QString label = line_chart::bottomTitleWidgets(semester);
        const double x = toPixel({double(semester), 0}).x();
        painter.drawText(QRectF(x - 20, plot.bottom() + bottomLabelGap, 40, labelMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    const double labelLeft = plot.left() - leftReserved;
    for (int grade = 5; grade <= 10; ++grade) {
        const QString label = line_chart::leftTitleWidgets(grade);
        const double y = toPixel({1, double(grade)}).y();
        painter.drawText(
            QRectF(labelLeft, y - labelMetrics.height() / 2, leftReserved, labelMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label);
    }

    // Axis names: smaller in SGPA mode.
    const QFont nameFont = showCgpa_ ? text.headline14.font(true) : text.body11.font(true);
    painter.setFont(nameFont);
    painter.setPen(color(Palette::textMuted));
    const QRectF bottomBand(plot.left(), square.bottom() - chart_style::axisNameBand, plot.width(),
                            chart_style::axisNameBand);
    painter.drawText(axisNameSpan(bottomBand, bottomNameInset, Qt::Horizontal),
                     Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("Semesters"));
    const QRectF leftBand(square.left(), plot.top(), chart_style::axisNameBand, plot.height());
    drawUpwardText(painter, axisNameSpan(leftBand, leftNameInset, Qt::Vertical),
                   QStringLiteral("Grades"));

    // The frame: left and bottom edges only.
    painter.setPen(QPen(color(Palette::neutralGrey), frameWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));

    // The lines, cut at the plot's edge (with room for the dots on it).
    const double t = transition_->value();
    const std::vector<Series> target = currentData();
    painter.save();
    const double room = dotRadius + dotRing;
    // Clipped to the plot widened by dotRadius + dotRing (6 px), so dots lying on the plot's edge
    // are not cut.
    painter.setClipRect(plot.adjusted(-room, -room, room, room));
    for (size_t s = 0; s < target.size(); ++s) {
        const Series& series = target[s];
        // Moves a matching series of the previous drawing; a new series fades in.
        std::vector<QPointF> pixels;
        double opacity = 1;
        const Series* before = nullptr;
        for (const Series& old : from_) {
            // A series counts as moved only when the colour and point count match; the last match
            // in from_ wins.
            if (old.color == series.color && old.points.size() == series.points.size())
                before = &old;
        }
        for (size_t i = 0; i < series.points.size(); ++i) {
            QPointF point = series.points[i];
            if (before && t < 1) {
                const QPointF start = before->points[i];
                // Only y is interpolated, and only where the x values agree; other points jump to
                // their targets.
                if (start.x() == point.x()) point.setY(start.y() + (point.y() - start.y()) * t);
            }
            pixels.push_back(toPixel(point));
        }
        // A series with no match fades in: the line, the dots and the fill all scale by t.
        if (!before && t < 1) opacity = t;
        if (pixels.empty()) continue;

        const QPainterPath curve = curveThrough(pixels);
        QPainterPath area = curve;
        // The fill closes the curve down to the plot's bottom edge.
        area.lineTo(pixels.back().x(), plot.bottom());
        area.lineTo(pixels.front().x(), plot.bottom());
        area.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(series.color, series.fillOpacity * opacity));
        painter.save();
        // The fill is clipped to the plot itself, while the line and dots use the wider clip.
        painter.setClipRect(plot, Qt::IntersectClip);
        painter.drawPath(area);
        painter.restore();

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(series.color, opacity), lineWidth, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(curve);
        painter.setPen(QPen(withOpacity(series.color, opacity), dotRing));
        painter.setBrush(withOpacity(color(Palette::surface), opacity));
        for (const QPointF& pixel : pixels) painter.drawEllipse(pixel, dotRadius, dotRadius);
    }
    painter.restore();
    paintBacklogMarkers(painter);
    // The "No CGPA yet" note appears only once the transition has finished.
    if (showCgpa_ && !data_.hasCgpa && t >= 1) paintNoCgpaLabel(painter, text.body11.font(true));

    // Touched points: an indicator line down to the axis, a larger dot and the tooltip.
    if (pointer_ && plot.adjusted(-touchReach, 0, touchReach, touchReach).contains(*pointer_)) {
        // Hover uses the target series, so during a transition the markers sit at the final
        // positions.
        const std::vector<Touched> touched = touchedAt(*pointer_, target);
        std::vector<TooltipLine> lines;
        double top = plot.bottom();
        double anchorX = pointer_->x();
        for (const Touched& spot : touched) {
            const QColor lineColor = target[size_t(spot.series)].color;
            const QPointF pixel = toPixel(spot.point);
            // Points outside the plot (values beyond the axis range) get no marker or tooltip
            // line.
            if (!plot.adjusted(-1, -1, 1, 1).contains(pixel)) continue;
            painter.setPen(QPen(lineColor, 4));
            painter.drawLine(pixel, QPointF(pixel.x(), plot.bottom()));
            painter.setPen(QPen(lineColor.darker(130), 2));
            painter.setBrush(lineColor);
            painter.drawEllipse(pixel, 8, 8);
            lines.push_back({line_chart::tooltipText(spot.point.y()), lineColor,
                             fixedFont(tooltipFontSize, true)});
            // top follows the highest touched point and anchorX the last one, so the tooltip sits
            // above the marker group.
            if (pixel.y() < top) top = pixel.y();
            anchorX = pixel.x();
        }
        for (const QString& backlog : backlogTooltipsAt(*pointer_)) {
            lines.push_back({backlog, color(Palette::alertRed), fixedFont(tooltipFontSize, true)});
        }
        if (!lines.empty()) {
            // The tooltip is kept within the chart square.
            paintTooltip(painter, lines, QPointF(anchorX, top), tooltipGap, square);
        }
    }
}

}  // namespace zenmark
