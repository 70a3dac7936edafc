#include "pages/dashboard/chart_frames.h"

#include "config/theme/theme.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/rounded_panel.h"

#include <QVBoxLayout>

namespace zenmark {

namespace {

// Where a chart component goes, until the chart itself is put in.
QWidget* chartSlot(const QString& name, int height, double radius = 20) {
    auto* card = new RoundedPanel({color(Palette::surface), radius, 10});
    card->setObjectName(name);
    card->setMinimumHeight(height);
    auto* column = new QVBoxLayout(card);
    column->addWidget(makeLabel(name, dashboardText().body10, false, color(Palette::textMuted)), 0,
                      Qt::AlignCenter);
    return card;
}

}  // namespace

QWidget* makePassFailRatioCard(const Json&) {
    return chartSlot(QStringLiteral("PieChartSample3"), 430);
}

QWidget* makeGradeDistributionCard(const std::array<double, 9>&, double) {
    return chartSlot(QStringLiteral("BarChartSample11"), 500);
}

QWidget* makeCreditsGauge(double, double, QColor) {
    auto* gauge = chartSlot(QStringLiteral("CredGuageChart"), 100, 10);
    gauge->setFixedSize(100, 100);
    return gauge;
}

QWidget* makeSgpaTrendChart(const Json&, double, bool) {
    return chartSlot(QStringLiteral("LineChartSample2"), 300);
}

QWidget* makeBacklogChart(const Json&) {
    return chartSlot(QStringLiteral("BarChartSample8"), 340);
}

}  // namespace zenmark
