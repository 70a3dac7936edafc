// What the charts and gauges show, in words a screen reader speaks: one phrase per part a
// reader moves through (a section, a bar, a point) and a sentence for the whole figure.
// Values that cannot be drawn are said to be missing, never spoken as "nan".
#pragma once

#include "core/chart_inputs.h"

#include <QPointF>
#include <QStringList>

#include <vector>

namespace zenmark::figure_words {

// "SGPA 7.63 out of 10"; "SGPA not available" when the value is not a number.
QString gauge(const QString& label, double value, int scaleEnd);
// "Credits 132.0 of 160.0".
QString credits(double earned, double total);
// The pie's sections that take room, passed first: "Passed 75.42 %", "Failed 23.08 %".
QStringList passSections(const std::vector<pass_pie::Section>& sections);
// The sections as one sentence: "Passed 75.42 %, failed 23.08 %".
QString passSummary(const std::vector<pass_pie::Section>& sections);
// The line chart's points: "Semester 1: SGPA 8.68".
QStringList semesterPoints(const std::vector<QPointF>& points, const QString& measure);
// "Semester 1: 2 backlogs", "Semester 2: 1 backlog", "Semester 3: no backlogs".
QStringList semesterBacklogs(const std::vector<long long>& counts);
// A bar of a percentage chart: "CSE: 72.5 %" (labels without a percentage are left out).
QStringList percentageBars(const QStringList& labels, const QList<double>& percentages);
// The parts read as one sentence, `empty` when there are none.
QString sentence(const QStringList& parts, const QString& empty = QStringLiteral("No data"));

}  // namespace zenmark::figure_words
