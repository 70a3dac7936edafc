// BarChartSample11: percentages per category as horizontal bars in the caller's colour, under
// the caller's heading, with the caller's axis names; hovering or pressing a bar shows the
// percentage ("72.5%") over the estimated count (percentage × base count / 100, rounded).
//
//     auto* chart = new BarChartSample11({labels, failPercentages, totals,
//                                         "Semesters", "Fail Percentage",
//                                         "Semester Performance", color(Palette::alertRed),
//                                         70.0});
//
// BarChart11Data: `categoryLabels`, `percentages` and `labelSpace` as in BarChartSample9;
// `baseCounts`, the whole each percentage is a share of (for the tooltip);
// `categoryAxisName`, `valueAxisName`, `chartTitle` and `barColor`. Only as many bars as the
// shortest of the three lists are drawn. Labels wrap to at most three lines. The chart is
// square below its heading at its natural size and fills whatever height it is given.
#pragma once

#include "config/theme/theme.h"
#include "widgets/charts/horizontal_bar_chart.h"

namespace zenmark {

struct BarChart11Data {
    QStringList categoryLabels;
    QList<double> percentages;
    QList<qint64> baseCounts;
    QString categoryAxisName;
    QString valueAxisName;
    QString chartTitle;
    QColor barColor = color(Palette::brandGreen);
    std::optional<double> labelSpace;
};

class BarChartSample11 : public HorizontalBarChart {
    Q_OBJECT
  public:
    explicit BarChartSample11(BarChart11Data data = {}, QWidget* parent = nullptr);

    void setData(BarChart11Data data);
    const BarChart11Data& data() const { return data_; }

  private:
    BarChart11Data data_;
};

}  // namespace zenmark
