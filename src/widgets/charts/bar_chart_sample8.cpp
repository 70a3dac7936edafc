/*
 * Draws eight semester columns of backlog counts on a fixed 0–15 scale, under a heading with an
 * icon, a title and an information button. BarChart8Data passes through
 * bar_chart::semesterBacklogs into counts_, which drives painting, hit testing, tooltips, the
 * spoken description and the accessible parts. from_ holds the heights drawn when new data
 * arrived, and the transition's value t blends from from_ to counts_. Layout is worked out again
 * on every call from the widget's size: a square below the heading, with bands reserved for labels
 * and axis names.
 */
#include "widgets/charts/bar_chart_sample8.h"

#include "config/theme/theme.h"
#include "core/chart_inputs.h"
#include "core/figure_words.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/charts/chart_painting.h"
#include "widgets/platform_icon.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zenmark {

namespace {

// Every loop indexes counts_ from 0 to 7, so semesterBacklogs must return at least eight counts.
constexpr int groups = 8;
// Counts above 15 are drawn at full height; the axis labels stop at 15.
constexpr double maxValue = 15;
constexpr double valueStep = 3;
constexpr double barWidth = 20;
constexpr double barRadius = 5;
constexpr double barOutline = 2;
constexpr double headingGap = 32;
constexpr double sideInset = 5;
constexpr double verticalInset = 10;
constexpr double leftReserved = 40;
constexpr double bottomReserved = 38;
constexpr double valueLabelGap = 8;
constexpr double categoryLabelGap = 16;
constexpr double leftNameInset = 50;
constexpr double bottomNameInset = 30;
// Pixels of slack on each side of a bar within which the pointer still selects it.
constexpr double touchReach = 4;
constexpr double tooltipGap = 10;
constexpr double headingIconSize = 24;
constexpr double headingSpacing = 12;
// The rounded bar-chart glyph of the platform's icon set.
constexpr PlatformIcon::Glyph barChartGlyph = 0xe26b;

}  // namespace

BarChartSample8::BarChartSample8(BarChart8Data data, QWidget* parent)
    : QWidget(parent),
      data_(std::move(data)),
      counts_(bar_chart::semesterBacklogs(data_.semesterBacklogs)),
      transition_(
          new ChartAnimation(this, chart_style::transitionMs, QEasingCurve(QEasingCurve::Linear))),
      info_(new ChartInfoButton(QStringLiteral("Click to understand the line chart"), this)) {
    installAccessibleInterfaces();
    setAccessibleName(QStringLiteral("Semester Backlogs Count"));
    describeFigure(this, figure_words::sentence(figure_words::semesterBacklogs(counts_)));
    setMouseTracking(true);
    // Starting from the final counts and finishing the transition makes the first paint show the
    // bars at rest.
    from_.assign(counts_.begin(), counts_.end());
    transition_->finish();
    // The callback captures this; info_ is a child of the chart, so it cannot outlive it.
    info_->setOnPressed([this] {
        openChartExplanation(
            this,
            QStringLiteral("This line chart represents your academic performance over semesters. "
                           "The X-axis shows the semesters (1 to 8), while the Y-axis indicates "
                           "your backlog count in each semester. "));
    });
}

void BarChartSample8::setData(BarChart8Data data) {
    // Bars move from where they are drawn now.
    std::vector<double> shown;
    // E.g. a bar halfway (t = 0.5) through a move from 2 to 6 stands at 4, and the next move
    // starts from 4, so an interrupted transition does not jump.
    const double t = transition_->value();
    for (int x = 0; x < groups; ++x) {
        // A column with no start value starts at 0.
        const double from = x < int(from_.size()) ? from_[size_t(x)] : 0;
        shown.push_back(from + (double(counts_[size_t(x)]) - from) * t);
    }
    from_ = std::move(shown);
    data_ = std::move(data);
    counts_ = bar_chart::semesterBacklogs(data_.semesterBacklogs);
    describeFigure(this, figure_words::sentence(figure_words::semesterBacklogs(counts_)));
    transition_->restart();
}

std::vector<AccessibleItem> BarChartSample8::accessibleParts() const {
    const QStringList words = figure_words::semesterBacklogs(counts_);
    const QRectF plot = plotRect();
    std::vector<AccessibleItem> parts;
    for (int x = 0; x < int(words.size()); ++x) {
        // The bar's column, so that an empty semester has a place too.
        QRectF column = barRect(x);
        // Reaching up to the plot's top gives each column the full height; with a count of 0 the
        // bar rect alone would have no height.
        column.setTop(plot.top());
        parts.push_back({words[x], column.toAlignedRect()});
    }
    return parts;
}

void BarChartSample8::finishAnimation() {
    transition_->finish();
}

QSize BarChartSample8::sizeHint() const {
    // A width of 340 gives the heading row, the gap and a 340-pixel square below them.
    return {340, heightForWidth(340)};
}

int BarChartSample8::heightForWidth(int width) const {
    // The plot area is square, so the height is the heading, its gap and as much again as the
    // width.
    return int(headingHeight() + headingGap + width);
}

double BarChartSample8::headingHeight() const {
    // The heading row is as tall as the taller of the information button and one line of the title
    // font.
    return std::max<double>(info_->sizeHint().height(),
                            QFontMetricsF(chartTextTheme(this).headline16.font(true)).height());
}

void BarChartSample8::resizeEvent(QResizeEvent*) {
    const QSize size = info_->sizeHint();
    // The button sits at the right end of the heading row, centred vertically in it; as a child
    // widget it takes its own presses.
    info_->setGeometry(width() - size.width(), int((headingHeight() - size.height()) / 2),
                       size.width(), size.height());
}

QRectF BarChartSample8::plotRect() const {
    const double top = headingHeight() + headingGap + verticalInset;
    // The square's side is the smaller of the inner width and the height left below the heading,
    // never below 0. The square is centred horizontally.
    const double available = std::max(0.0, height() - top - verticalInset);
    const double side = std::max(0.0, std::min(width() - 2 * sideInset, available));
    const QRectF square((width() - side) / 2, top, side, side);
    // The plot is the square minus the axis-name band and the value labels at the left, and minus
    // the axis-name band and the category labels at the bottom.
    QRectF plot = square.adjusted(chart_style::axisNameBand + leftReserved, 0, 0,
                                  -(chart_style::axisNameBand + bottomReserved));
    // The plot stays at least 1 pixel in each direction, even when the widget is too small for its
    // reserved bands.
    if (plot.width() < 1) plot.setWidth(1);
    if (plot.height() < 1) plot.setHeight(1);
    return plot;
}

double BarChartSample8::groupCenter(int x) const {
    // Groups spread evenly: equal space before, between and after the bars.
    const QRectF plot = plotRect();
    // Worked example: a plot 200 wide gives space = (200 − 160) / 9 ≈ 4.44, so column x is centred
    // at left + 4.44·(x + 1) + 20x + 10.
    const double space = std::max(0.0, (plot.width() - groups * barWidth) / (groups + 1));
    // When the plot is narrower than eight full bars, each bar shrinks to an eighth of the plot
    // and space becomes 0.
    const double width = std::min(barWidth, plot.width() / groups);
    return plot.left() + space * (x + 1) + width * x + width / 2;
}

QRectF BarChartSample8::barRectFor(int x, double value) const {
    const QRectF plot = plotRect();
    const double width = std::min(barWidth, plot.width() / groups);
    // E.g. a count of 6 on a plot 300 high gives 6 / 15 · 300 = 120 pixels, rising from the plot's
    // bottom.
    const double height = std::clamp(value, 0.0, maxValue) / maxValue * plot.height();
    return QRectF(groupCenter(x) - width / 2, plot.bottom() - height, width, height);
}

QRectF BarChartSample8::barRect(int x) const {
    if (x < 0 || x >= groups) return {};
    return barRectFor(x, double(counts_[size_t(x)]));
}

int BarChartSample8::barAt(QPointF position) const {
    const QRectF plot = plotRect();
    // Outside the plot's height plus the slack, no bar is hit. Inside it, only the horizontal span
    // counts, so empty space above a short bar still selects that bar.
    if (position.y() < plot.top() - touchReach || position.y() > plot.bottom() + touchReach) {
        return -1;
    }
    // Columns are tried from left to right, so where the slack areas overlap on a narrow plot the
    // left column wins.
    for (int x = 0; x < groups; ++x) {
        const QRectF bar = barRect(x);
        if (position.x() >= bar.left() - touchReach && position.x() <= bar.right() + touchReach) {
            return x;
        }
    }
    return -1;
}

QString BarChartSample8::tooltipAt(QPointF position) const {
    const int x = barAt(position);
    // The tooltip gives the column's target count, not the height shown during a transition.
    return x < 0 ? QString() : QString::number(counts_[size_t(x)]);
}

void BarChartSample8::mouseMoveEvent(QMouseEvent* event) {
    // Hovering and pressing only record the pointer; paintEvent works out the tooltip from it.
    pointer_ = event->position();
    update();
}

void BarChartSample8::mousePressEvent(QMouseEvent* event) {
    pointer_ = event->position();
    update();
}

void BarChartSample8::leaveEvent(QEvent*) {
    // Clearing the pointer removes any tooltip on the next paint.
    pointer_.reset();
    update();
}

void BarChartSample8::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextTheme text = chartTextTheme(this);

    // Heading: icon, title and (as a child) the information button, spread over the row.
    const double heading = headingHeight();
    const QFont titleFont = text.headline16.font(true);
    const QString title = QStringLiteral("Semester Backlogs Count");
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(title);
    // Space left after the icon, spacing, title and button; half of it goes before the title,
    // which puts the title in the middle of the gap.
    const double free =
        std::max(0.0, width() - headingIconSize - headingSpacing - titleWidth - info_->width());
    PlatformIcon::paint(
        painter, QRectF(0, (heading - headingIconSize) / 2, headingIconSize, headingIconSize),
        barChartGlyph, color(Palette::alertRed));
    painter.setFont(titleFont);
    painter.setPen(color(Palette::textPrimary));
    const double titleLeft = headingIconSize + free / 2 + headingSpacing;
    painter.drawText(
        QRectF(titleLeft, 0, std::max(0.0, width() - titleLeft - info_->width()), heading),
        Qt::AlignVCenter | Qt::AlignLeft, title);

    const QRectF plot = plotRect();
    // Value axis: 0 … 15 every 3.
    const QFont valueFont = fixedFont(12, true);
    const QFontMetricsF valueMetrics(valueFont);
    painter.setFont(valueFont);
    // Steps of 3 from 0 give the labels 0, 3, 6, 9, 12 and 15, each centred on its height and
    // right-aligned just left of the plot.
    for (double value = 0; value <= maxValue; value += valueStep) {
        const double y = plot.bottom() - value / maxValue * plot.height();
        painter.drawText(QRectF(plot.left() - leftReserved, y - valueMetrics.height() / 2,
                                leftReserved - valueLabelGap, valueMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, bar_chart::truncatedLabel(value));
    }
    // Category axis: "1" … "8".
    const QFont categoryFont = fixedFont(14, true);
    const QFontMetricsF categoryMetrics(categoryFont);
    painter.setFont(categoryFont);
    // Each label box is 40 pixels wide and centred under its column.
    for (int x = 0; x < groups; ++x) {
        painter.drawText(QRectF(groupCenter(x) - 20, plot.bottom() + categoryLabelGap, 40,
                                categoryMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(x + 1));
    }
    // Axis names.
    painter.setFont(text.body11.font(true));
    painter.setPen(color(Palette::textMuted));
    // The square is rebuilt from the plot by undoing plotRect's adjustments, so the axis names
    // fall in the bands reserved there.
    const QRectF square = plot.adjusted(-(chart_style::axisNameBand + leftReserved), 0, 0,
                                        chart_style::axisNameBand + bottomReserved);
    drawUpwardText(
        painter,
        axisNameSpan(QRectF(square.left(), plot.top(), chart_style::axisNameBand, plot.height()),
                     leftNameInset, Qt::Vertical),
        QStringLiteral("Active Backlogs"));
    painter.drawText(axisNameSpan(QRectF(plot.left(), square.bottom() - chart_style::axisNameBand,
                                         plot.width(), chart_style::axisNameBand),
                                  bottomNameInset, Qt::Horizontal),
                     Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("Semesters"));

    // Bars, moving from the previous drawing.
    const double t = transition_->value();
    const QColor red = color(Palette::alertRed);
    painter.setPen(QPen(red, barOutline));
    painter.setBrush(red);
    for (int x = 0; x < groups; ++x) {
        const double from = x < int(from_.size()) ? from_[size_t(x)] : 0;
        const double value = from + (double(counts_[size_t(x)]) - from) * t;
        // Zero and negative values are skipped, so a semester without backlogs draws no bar.
        if (value <= 0) continue;
        const QRectF bar = barRectFor(x, value);
        // The corner radius shrinks with a short or narrow bar; e.g. a bar 4 pixels high gets
        // radius 2.
        const double radius = std::min({barRadius, bar.width() / 2, bar.height() / 2});
        painter.drawRoundedRect(bar, radius, radius);
    }

    if (pointer_) {
        const int x = barAt(*pointer_);
        if (x >= 0) {
            const QRectF bar = barRect(x);
            // The tooltip is anchored above the top of the bar at its final height, even
            // mid-transition, and is kept inside the widget's rect.
            paintTooltip(painter, {{QString::number(counts_[size_t(x)]), red, fixedFont(12, true)}},
                         QPointF(bar.center().x(), bar.top()), tooltipGap, rect());
        }
    }
}

}  // namespace zenmark
