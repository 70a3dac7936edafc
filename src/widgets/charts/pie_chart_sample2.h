// PieChartSample2: the pass/fail pie of the student rankings (legend "Strength" from
// "total_students"). See pass_pie_chart.h for its data and behaviour.
//
//     auto* pie = new PieChartSample2({stats});  // stats: the answer's "stats" object
#pragma once

#include "widgets/charts/pass_pie_chart.h"

namespace zenmark {

class PieChartSample2 : public PassPieChart {
    Q_OBJECT
  public:
    explicit PieChartSample2(PassPieData data = {}, QWidget* parent = nullptr)
        : PassPieChart(std::move(data), "total_students", parent) {}
};

}  // namespace zenmark
