// BarChartSample9: pass percentages of colleges or departments as green horizontal bars under
// the heading "Pass to Fail Ratio"; hovering or pressing a bar shows its truncated percentage
// ("72%").
//
//     auto* chart = new BarChartSample9({names, passPercentages});          // labels 60 wide
//     auto* chart = new BarChartSample9({names, passPercentages, 90.0});    // labels 90 wide
//
// BarChart9Data: `categoryLabels` (one bar each, the first at the top), `percentages` on a
// 0 … 100 scale (NaN draws nothing, values outside are drawn within 0 … 100 and the tooltip
// keeps the real value) and `labelSpace`, the width of the label column (60 when absent).
// Only as many bars as the shorter list are drawn. The chart is 0.6 times as high as wide
// below its heading.
#pragma once

#include "widgets/charts/horizontal_bar_chart.h"

namespace zenmark {

struct BarChart9Data {
    QStringList categoryLabels;
    QList<double> percentages;
    std::optional<double> labelSpace;
};

class BarChartSample9 : public HorizontalBarChart {
    Q_OBJECT
  public:
    explicit BarChartSample9(BarChart9Data data = {}, QWidget* parent = nullptr);

    void setData(BarChart9Data data);
    const BarChart9Data& data() const { return data_; }

  private:
    BarChart9Data data_;
};

}  // namespace zenmark
