/*
 * Sets up the shared horizontal bar chart with a fixed style, then copies each BarChart11Data into
 * that style: title, bar and icon colour, axis names and label space. It then hands the labels,
 * percentages and base counts to setBars. The constructor calls finishAnimation straight after the
 * first setData.
 */
#include "widgets/charts/bar_chart_sample11.h"

#include "widgets/charts/chart_painting.h"

namespace zenmark {

namespace {

HorizontalBarStyle sample11Style() {
    HorizontalBarStyle style;
    style.iconPath = QStringLiteral(":/assets/icons/distribution.svg");
    style.titleFont = chartTextTheme(nullptr).display20.font(true);
    style.elideTitle = true;
    style.aspect = 1;
    // The upright chart's bottom inset lies at the left once the chart is turned.
    style.chartMargins = QMargins(10, 0, 0, 0);
    style.valueReserved = 40;
    style.valueLabelGap = 10;
    style.roundValueLabels = true;
    style.categoryLabelSize = 9;
    style.categoryLabelLines = 3;
    style.twoLineTooltip = true;
    return style;
}

}  // namespace

BarChartSample11::BarChartSample11(BarChart11Data data, QWidget* parent)
    : HorizontalBarChart(sample11Style(), parent) {
    setData(std::move(data));
    finishAnimation();
}

void BarChartSample11::setData(BarChart11Data data) {
    data_ = std::move(data);
    HorizontalBarStyle& look = style();
    look.title = data_.chartTitle;
    // An invalid colour in the data falls back to brand green, and the heading icon is tinted the
    // same as the bars.
    look.barColor = data_.barColor.isValid() ? data_.barColor : color(Palette::brandGreen);
    look.iconTint = look.barColor;
    look.valueAxisName = data_.valueAxisName;
    look.categoryAxisName = data_.categoryAxisName;
    look.labelSpace = usableLabelSpace(data_.labelSpace);
    setBars(data_.categoryLabels, data_.percentages, data_.baseCounts, true);
}

}  // namespace zenmark
