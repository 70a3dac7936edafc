/*
 * Builds the dashboard's chart widgets. Each maker constructs one chart component from the
 * caller's data and gives it a fixed object name. The pass/fail and grade distribution makers wrap
 * their chart in a fixed-height surface card through chartCard. The gauge, SGPA trend and backlog
 * makers return the chart bare for their callers to place. The makers keep no state, so each call
 * makes new, unparented widgets that the caller must place in a layout or parent.
 */
#include "pages/dashboard/chart_frames.h"

#include "config/theme/theme.h"
#include "core/student_record.h"
#include "pages/dashboard/rounded_panel.h"
#include "widgets/charts/bar_chart_sample11.h"
#include "widgets/charts/bar_chart_sample8.h"
#include "widgets/charts/cred_guage_chart.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/charts/pie_chart_sample3.h"

#include <QVBoxLayout>

#include <cmath>

namespace zenmark {

namespace {

// A surface card of a fixed height holding one chart within the given margins.
QWidget* chartCard(const QString& name, QWidget* chart, int height, QMargins margins) {
    auto* card = new RoundedPanel({color(Palette::surface), 20, 10});
    card->setObjectName(name);
    card->setFixedHeight(height);
    // The layout belongs to the card, and addWidget reparents the chart into it, so the card owns
    // the chart from here on.
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(margins);
    column->addWidget(chart);
    return card;
}

}  // namespace

QWidget* makePassFailRatioCard(const Json& stats) {
    // Null, array or number stats are swapped for an empty object, so the pie is only ever handed
    // a JSON object.
    auto* pie = new PieChartSample3({stats.is_object() ? stats : Json::object()});
    pie->setObjectName("PieChartSample3");
    return chartCard(QStringLiteral("PassFailRatioCard"), pie, 430, {30, 20, 30, 20});
}

QWidget* makeGradeDistributionCard(const std::array<double, 9>& percentages, double appeared) {
    BarChart11Data data;
    // There is one category label per entry of gradeLabels, in that order.
    for (const char* label : gradeLabels) data.categoryLabels << QString::fromLatin1(label);
    for (double percentage : percentages) data.percentages << percentage;
    // Every bar gets the same base count: `appeared` rounded to the nearest whole number. For
    // example, 57.6 gives 58 for each of the nine bars.
    for (size_t i = 0; i < percentages.size(); ++i)
        data.baseCounts << qint64(std::llround(appeared));
    data.chartTitle = QStringLiteral("Grades Distribution");
    data.categoryAxisName = QStringLiteral("Grades");
    data.valueAxisName = QStringLiteral("Percentage");
    data.barColor = color(Palette::brandGreen);
    data.labelSpace = 40;
    auto* chart = new BarChartSample11(std::move(data));
    chart->setObjectName("BarChartSample11");
    return chartCard(QStringLiteral("GradeDistributionCard"), chart, 500, {5, 10, 15, 5});
}

QWidget* makeCreditsGauge(double earned, double total, QColor arcColor) {
    // The gauge receives earned, total and colour unchanged and has no card around it, so its
    // caller decides where it sits.
    auto* gauge = new CredGuageChart({earned, total, arcColor});
    gauge->setObjectName("CredGuageChart");
    return gauge;
}

QWidget* makeSgpaTrendChart(const Json& sgpaBySemester, double currentCgpa, bool hasPassed,
                            bool hasCgpa) {
    auto* chart = new LineChartSample2({sgpaBySemester, currentCgpa, hasPassed, hasCgpa});
    chart->setObjectName("LineChartSample2");
    return chart;
}

QWidget* makeBacklogChart(const Json& backlogsBySemester) {
    auto* chart = new BarChartSample8({backlogsBySemester});
    chart->setObjectName("BarChartSample8");
    return chart;
}

}  // namespace zenmark
