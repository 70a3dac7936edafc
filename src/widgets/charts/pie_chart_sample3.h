// PieChartSample3: the pass/fail pie of the subject pass/fail cards (legend "Strength" from
// "total_appeared"). See pass_pie_chart.h for its data and behaviour.
//
//     auto* pie = new PieChartSample3({summary});
#pragma once

#include "widgets/charts/pass_pie_chart.h"

namespace zenmark {

class PieChartSample3 : public PassPieChart {
    Q_OBJECT
  public:
    explicit PieChartSample3(PassPieData data = {}, QWidget* parent = nullptr)
        : PassPieChart(std::move(data), "total_appeared", parent) {}
};

}  // namespace zenmark
