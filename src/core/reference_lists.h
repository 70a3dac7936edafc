#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace zenmark {

// Readers for the reference lists of years, colleges and departments. The server's key
// order is the order the pages list things in, so every list keeps it. A key that is
// missing or a value of the wrong kind gives an empty list (never a crash): the pages
// then keep their placeholder.
namespace reference {

// The introduction and the filters show a line or an entry per year: a list longer than
// this (two centuries of batches) is a fault in the answer, refused like any other.
inline constexpr int maxEnrollmentYears = 200;

// The kind each of the four reference RPCs must answer with.
Result<Json> checkEnrollmentYears(const Result<Json>& answer);  // an array
Result<Json> checkReferenceMap(const Result<Json>& answer);     // an object (yc, yd, ycd)

// The value reached by following the keys from the root, or nullptr when a step is missing
// or is not an object.
const Json* valueAt(const Json& root, std::initializer_list<QString> path);

// The texts of an array, in order; nullopt when it is no array or holds a non-text.
std::optional<QStringList> texts(const Json& array);

// The keys of an object in the server's order (the years of fetch_yc, fetch_yd, fetch_ycd).
QStringList keys(const Json& object);

// fetch_yc: the colleges of year y.  fetch_yd: the departments of year y.
QStringList collegesOfYear(const Json& yearColleges, const QString& year);
QStringList departmentsOfYear(const Json& yearDepartments, const QString& year);

// fetch_ycd: the colleges of year y; the departments of year y and college c; the hall
// ticket prefix of year y, college c and department d.
QStringList collegesInYcd(const Json& ycd, const QString& year);
QStringList departmentsInYcd(const Json& ycd, const QString& year, const QString& college);
std::optional<QString> hallTicketPrefix(const Json& ycd, const QString& year,
                                        const QString& college, const QString& department);

// The batch lines of the introduction: "\n• 2020-2024" per year, in order. Each year must
// be a text of decimal digits; one that is not makes the whole result fail.
Result<QString> batchLines(const Json& years);

}  // namespace reference
}  // namespace zenmark
