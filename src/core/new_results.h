#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

namespace zenmark {

// The semesters of `fresh` whose results were not in `stored`: a semester that was not
// there at all, or whose SGPA was "X", empty or missing and now has a value. In ascending
// order. A stored record that is not an object (no stored record) gives nothing: a first
// fetch is not news.
QList<int> newResultSemesters(const Json& stored, const Json& fresh);

// "New results: Semester 5", "New results: Semesters 5 and 6",
// "New results: Semesters 4, 5 and 6"; empty for no semesters.
QString newResultsMessage(const QList<int>& semesters);

}  // namespace zenmark
