// What the charts draw, worked out from their inputs without any widget: the line chart's
// points and axis labels, the bar charts' bars, labels and tooltip texts, and the pass/fail
// pie's sections and legend rows. Odd inputs (missing keys, texts that are not numbers,
// NaN, lists of different lengths) give something drawable, never a fault.
#pragma once

#include "core/json.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zenmark {

// Numbers as the charts print them.
namespace chart_text {
// The shortest text that reads back as the same number, with at least one decimal
// ("72.5", "50.0", "33.33"); "NaN" and "Infinity" for the non-finite values.
QString shortestReal(double value);
// Rounds halves away from zero, as the tooltips and value labels do.
long long roundHalfAway(double value);
}  // namespace chart_text

// The semester line chart.
namespace line_chart {

inline constexpr double minX = 1;
inline constexpr double maxX = 8;
inline constexpr double minY = 5;
inline constexpr double maxY = 10;

// One semester's SGPA as the chart reads it: a text holding a decimal number (blanks around
// it ignored) or a real number. Integer numbers, null, booleans, "X" and the rest give
// nothing, and so do NaN and the infinities, which have no place on the axis.
std::optional<double> parseToDouble(const Json& value);

// The SGPA points, semesters 1 to 8 in order; semesters without a usable value are left out.
std::vector<QPointF> sgpaPoints(const Json& semesterSgpa);
// The semesters 1 to 8 that the record holds without an SGPA (backlogs give "X"): a text
// that is no number, or null. The chart marks them on the semester axis.
std::vector<int> semestersWithoutSgpa(const Json& semesterSgpa);
// The flat CGPA line over the same semesters; empty when the CGPA is not a finite number.
std::vector<QPointF> cgpaPoints(const std::vector<QPointF>& sgpaPoints, double currentCgpa);

// Axis labels at an axis value: "  5" … "  9", "10" on the grade axis; "1" … "8" on the
// semester axis; empty elsewhere.
QString leftTitleWidgets(double value);
QString bottomTitleWidgets(double value);

// The tooltip line of one touched point.
QString tooltipText(double y);

}  // namespace line_chart

// The three bar charts.
namespace bar_chart {

// Active backlogs of semesters 1 to 8 from a map keyed "1" … "8". A missing key, or a value
// that is not a whole-number text, counts as 0; negative counts as 0 too.
std::vector<long long> semesterBacklogs(const Json& semesterBacklogs);

// The categories that can be drawn: as many as the shortest of the lists given (a list
// that is not used passes its size as -1).
int drawableCount(int labels, int percentages, int baseCounts = -1);

// The bar length drawn for a percentage: within 0 … 100 (NaN draws nothing).
double drawnPercentage(double percentage);

// Value-axis labels: truncated (BarChartSample9) or rounded (BarChartSample11).
QString truncatedLabel(double value);
QString roundedLabel(double value);

// Tooltips: "72%" for BarChartSample9; for BarChartSample11 the percentage ("72.5%") and the
// estimated count round(p × base / 100) as its second line.
QString sample9Tooltip(double percentage);
QString sample11TooltipValue(double percentage);
QString sample11TooltipCount(double percentage, long long baseCount);

}  // namespace bar_chart

// The pass/fail pies (PieChartSample2 and PieChartSample3).
namespace pass_pie {

enum class Status { failed, detained, malpractice, passed, notAttempted };

struct Section {
    Status status;
    double value = 0;  // share of the circle, 0 or more
    QString title;     // empty when the section takes no room
};

// Reads a percentage: a number, or a text holding one (blanks ignored); anything else,
// NaN and the infinities give nothing. A negative share is drawn as 0.
std::optional<double> readPercentage(const Json& value);

// The five sections in drawing order: failed, detained, malpractice, passed, not attempted.
std::vector<Section> showingSections(const Json& passStats);

struct LegendRow {
    QString label;
    Status status;  // picks the dot colour; `strength` rows use the muted colour
    bool strength = false;
    long long count = 0;
};

// "Strength", "Passed", "Failed", then "Not-Attempted", "Malpractice" and "Detained" when
// their count is present, not null and not 0. `strengthKey` is "total_students" or
// "total_appeared". A count that is missing or not a whole number shows as 0.
std::vector<LegendRow> legendRows(const Json& passStats, const std::string& strengthKey);

}  // namespace pass_pie

}  // namespace zenmark
