#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace zenmark {

// The chosen filter values of a ranking or analytics page: "year", "college" and
// "department" as a dialog hands them over, plus the page's own keys ("gpaStatus",
// "performance_status", "semNum").
using FilterSelection = QMap<QString, QString>;

namespace FilterKey {
inline constexpr auto year = "year";
inline constexpr auto college = "college";
inline constexpr auto department = "department";
inline constexpr auto gpaStatus = "gpaStatus";
inline constexpr auto performanceStatus = "performance_status";
inline constexpr auto semNum = "semNum";
}  // namespace FilterKey

// The values that mean "no filter" on that key. Compared exactly: "vu" is a college name.
inline constexpr auto allCollegesValue = "VU";
inline constexpr auto allDepartmentsValue = "All";

// The filter kinds a page allows and a menu returns.
namespace FilterKind {
inline constexpr auto year = "Year";
inline constexpr auto college = "College";
inline constexpr auto department = "Department";
}  // namespace FilterKind

// "year" = "20" and the 5th and 6th characters of the hall ticket number, all colleges,
// all departments.
FilterSelection defaultFilterSelection(const QString& hallTicketNumber);

// The value a tab stands for: "CGPA" for "Overall" (index 0), "Sem1" … "Sem8" after it.
QString gpaStatusForTab(int index);
// The semester of a semester-only tab bar: index 0 is "Sem1".
QString semNumForTab(int index);

// "Batch : 2019 - 2023" reads the year and the year plus 4; a year that is no number is
// shown as it is, without an end year.
QString batchText(const QString& year);

enum class QueryVariant { Y, YC, YD, YCD };

// C = college is "VU", D = department is "All" (missing keys count as other texts).
QueryVariant queryVariant(const FilterSelection& selection);

enum class QueryFamily {
    CollegeRanking,
    DepartmentRanking,
    StudentRanking,
    SemesterRanking,
    SubjectAnalytics,
    StudentBody,
};

// One RPC call: its name and its parameters, every value a JSON text, keys in the order the
// server's catalogue lists them.
struct RpcCall {
    QString name;
    Json params;
};

inline constexpr auto invalidFilterCombinationMessage = "Invalid filter combination";

// The RPC that a family answers a selection with. Fails with "Invalid filter combination"
// for a combination the family has no variant for, and with "Missing filter value: <key>"
// when the selection lacks a key the call needs.
Result<RpcCall> buildQuery(QueryFamily family, const FilterSelection& selection);

// The filter flow: which reference map the menu's chosen kinds need, and which dialog opens.
enum class FilterDialogKind { Y, YC, YD, YCD };
enum class ReferenceKind { None, YC, YD, YCD };

FilterDialogKind dialogForKinds(const QStringList& kinds);
ReferenceKind referenceForKinds(const QStringList& kinds);

// A fetched reference map tagged with the RPC it came from, so that a dialog never reads
// one kind's map as another's (a failed fetch_yd after a good fetch_yc keeps the yc map).
struct ReferenceMap {
    ReferenceKind kind = ReferenceKind::None;
    Json map;
};

// The colleges or departments a dialog offers after a year (and college) pick; nullopt
// when the map is of another kind, lacks the year or college, or has another shape there.
std::optional<QStringList> collegesForYear(const ReferenceMap& reference, FilterDialogKind dialog,
                                           const QString& year);
std::optional<QStringList> departmentsForYear(const ReferenceMap& reference,
                                              FilterDialogKind dialog, const QString& year);
std::optional<QStringList> departmentsForCollege(const ReferenceMap& reference, const QString& year,
                                                 const QString& college);

}  // namespace zenmark
