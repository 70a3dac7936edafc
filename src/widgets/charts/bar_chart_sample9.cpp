/*
 * Configures the shared horizontal bar chart as the pass-percentage chart. A fixed style is built
 * once and handed to the base class, and each data set then becomes a label-column width and a row
 * of bars.
 */
#include "widgets/charts/bar_chart_sample9.h"

#include "config/theme/theme.h"
#include "widgets/charts/chart_painting.h"

namespace zenmark {

namespace {

HorizontalBarStyle sample9Style() {
    HorizontalBarStyle style;
    style.iconPath = QStringLiteral(":/assets/icons/PfRatioRotated.svg");
    style.title = QStringLiteral("Pass to Fail Ratio");
    style.titleFont = fixedFont(18, true);
    style.barColor = color(Palette::brandGreen);
    style.aspect = 0.6;
    style.chartMargins = QMargins(10, 10, 10, 10);
    style.valueReserved = 30;
    style.valueLabelGap = 8;
    style.roundValueLabels = false;
    style.valueAxisName = QStringLiteral("Percentage");
    style.categoryAxisName = QStringLiteral("Colleges");
    style.categoryLabelSize = 10;
    style.categoryLabelLines = 1;
    style.twoLineTooltip = false;
    return style;
}

}  // namespace

BarChartSample9::BarChartSample9(BarChart9Data data, QWidget* parent)
    : HorizontalBarChart(sample9Style(), parent) {
    setData(std::move(data));
    // Ends any transition the first setData began, so a new chart draws its final state at once.
    finishAnimation();
}

void BarChartSample9::setData(BarChart9Data data) {
    data_ = std::move(data);
    // Recomputed on every setData from the optional width in the data, before setBars lays out the
    // new bars.
    style().labelSpace = usableLabelSpace(data_.labelSpace);
    setBars(data_.categoryLabels, data_.percentages, {}, false);
}

}  // namespace zenmark
