#pragma once

#include "core/json.h"

#include <QColor>
#include <QWidget>

#include <array>

namespace zenmark {

// The dashboard's chart cards: each puts one chart component in its card with the inputs
// the dashboard hands it.

// The subject page's pass/fail card: the pie of passed, failed, detained, malpractice and
// not-attempted students, 430 high.
QWidget* makePassFailRatioCard(const Json& stats);
// The subject page's grade distribution card, 500 high: horizontal bars of the nine grades.
QWidget* makeGradeDistributionCard(const std::array<double, 9>& percentages, double appeared);
// The credits gauge of the profile's statistics card.
QWidget* makeCreditsGauge(double earned, double total, QColor arcColor);
// The SGPA trend chart with its CGPA line.
QWidget* makeSgpaTrendChart(const Json& sgpaBySemester, double currentCgpa, bool hasPassed,
                            bool hasCgpa);
// The backlogs-per-semester bar chart.
QWidget* makeBacklogChart(const Json& backlogsBySemester);

}  // namespace zenmark
