/*
 * Maps filter picks to server calls and to dialog shapes. buildQuery looks up a family's shape and
 * picks a variant from whether college and department hold the all-values. It then names the call
 * from the family, the prefix and the variant letters, and adds parameters in the shape's order.
 * dialogForKinds and referenceForKinds turn a list of filter kinds into the dialog to show and the
 * reference map it needs. The collegesFor and departmentsFor readers fill the dialog's menus from
 * that map, telling a missing list from an empty one.
 */
#include "core/filter_selection.h"

#include "core/reference_lists.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zenmark {

namespace {

// Each family's call shape: which variants exist and the parameter names of each filter.
// Parameters go in the order leading keys, year, college, department, trailing keys.
struct FamilyShape {
    const char* name;
    const char* variantPrefix;  // "p" for studentranking
    // Indexed by the QueryVariant cast to size_t, so positions follow the enum's underlying
    // values; a false entry makes buildQuery refuse that variant.
    std::array<bool, 4> hasVariant;
    // Null where the family has no college parameter. buildQuery reads it only for a variant with
    // a college, so such a family's hasVariant must be false for those variants; the same holds
    // for departmentParam.
    const char* collegeParam;
    const char* departmentParam;
    // Pairs of call parameter and selection key; a missing key makes buildQuery return an error
    // instead of sending the call without it.
    std::vector<std::pair<const char*, const char*>> leading;   // param, selection key
    std::vector<std::pair<const char*, const char*>> trailing;  // param, selection key
};

const FamilyShape& shapeOf(QueryFamily family) {
    // Function-local statics are built once, on first use, and returned by reference, so a caller
    // may keep the reference.
    static const FamilyShape collegeranking{"collegeranking",
                                            "",
                                            {true, false, true, false},
                                            nullptr,
                                            "dept_name",
                                            {},
                                            {{"gpa_status", FilterKey::gpaStatus}}};
    static const FamilyShape departmentranking{"departmentranking",
                                               "",
                                               {true, true, false, false},
                                               "college_name_param",
                                               nullptr,
                                               {},
                                               {{"gpa_status", FilterKey::gpaStatus}}};
    static const FamilyShape studentranking{"studentranking",
                                            "p",
                                            {true, true, true, true},
                                            "college_name_param",
                                            "department_name_param",
                                            {{"performance_status", FilterKey::performanceStatus}},
                                            {{"gpa_status", FilterKey::gpaStatus}}};
    static const FamilyShape semesterranking{"semesterranking",
                                             "",
                                             {true, true, true, true},
                                             "college_name_input",
                                             "department_name",
                                             {},
                                             {}};
    static const FamilyShape subjectanalytics{
        "subjectanalytics",      "", {true, true, true, true},           "college_name_param",
        "department_name_param", {}, {{"sem_status", FilterKey::semNum}}};
    static const FamilyShape studentbody{"studentbody",
                                         "",
                                         {true, true, true, true},
                                         "college_name_input",
                                         "department_name",
                                         {},
                                         {}};
    switch (family) {
        case QueryFamily::CollegeRanking:
            return collegeranking;
        case QueryFamily::DepartmentRanking:
            return departmentranking;
        case QueryFamily::StudentRanking:
            return studentranking;
        case QueryFamily::SemesterRanking:
            return semesterranking;
        case QueryFamily::SubjectAnalytics:
            return subjectanalytics;
        case QueryFamily::StudentBody:
            return studentbody;
    }
    // Reached only for a value outside the listed families; it then uses the studentbody shape.
    return studentbody;
}

const char* suffixLetters(QueryVariant variant) {
    switch (variant) {
        case QueryVariant::Y:
            return "y";
        case QueryVariant::YC:
            return "yc";
        case QueryVariant::YD:
            return "yd";
        case QueryVariant::YCD:
            return "ycd";
    }
    return "y";
}

bool hasCollege(QueryVariant v) {
    return v == QueryVariant::YC || v == QueryVariant::YCD;
}
bool hasDepartment(QueryVariant v) {
    return v == QueryVariant::YD || v == QueryVariant::YCD;
}

bool contains(const QStringList& kinds, const char* kind) {
    return kinds.contains(QString::fromLatin1(kind));
}

}  // namespace

FilterSelection defaultFilterSelection(const QString& hallTicketNumber) {
    // The two characters at index 4 of the hall ticket number are the year's last digits: if they
    // are "21", the year is "2021". A shorter number gives fewer digits after "20".
    return {{FilterKey::year, "20" + hallTicketNumber.mid(4, 2)},
            {FilterKey::college, allCollegesValue},
            {FilterKey::department, allDepartmentsValue}};
}

QString gpaStatusForTab(int index) {
    // Tab 0, and any negative index, means the cumulative CGPA; tab 3 gives "Sem3".
    return index <= 0 ? QStringLiteral("CGPA") : QStringLiteral("Sem%1").arg(index);
}

QString semNumForTab(int index) {
    // Unlike gpaStatusForTab, index 0 is the first semester, so it gives "Sem1".
    return QStringLiteral("Sem%1").arg(index + 1);
}

QString batchText(const QString& year) {
    bool ok = false;
    const int start = year.toInt(&ok);
    if (!ok) return year;
    // A four-year batch: "2021" gives "2021 - 2025". Text that is not an integer is returned as it
    // stands.
    return QStringLiteral("%1 - %2").arg(year).arg(start + 4);
}

QueryVariant queryVariant(const FilterSelection& selection) {
    // The contains check keeps a missing key from counting as the all-value, so a missing college
    // leads to a variant with a college.
    const bool allColleges = selection.value(FilterKey::college) == allCollegesValue &&
                             selection.contains(FilterKey::college);
    const bool allDepartments = selection.value(FilterKey::department) == allDepartmentsValue &&
                                selection.contains(FilterKey::department);
    // All colleges with one department gives YD; one college with all departments gives YC; one of
    // each gives YCD.
    if (allColleges) return allDepartments ? QueryVariant::Y : QueryVariant::YD;
    return allDepartments ? QueryVariant::YC : QueryVariant::YCD;
}

Result<RpcCall> buildQuery(QueryFamily family, const FilterSelection& selection) {
    const FamilyShape& shape = shapeOf(family);
    // All three keys must be present, even for a variant that does not send them all, so no call
    // is built from a partial selection.
    for (const char* key : {FilterKey::year, FilterKey::college, FilterKey::department}) {
        if (!selection.contains(key)) return Error{QStringLiteral("Missing filter value: ") + key};
    }
    const QueryVariant variant = queryVariant(selection);
    // For example, collegeranking with a single college and all departments is a YC query, which
    // its shape refuses with the invalid-combination message.
    if (!shape.hasVariant[static_cast<size_t>(variant)]) {
        return Error{QString::fromLatin1(invalidFilterCombinationMessage)};
    }

    Json params = Json::object();
    // put reports a missing key. The year, college and department calls below ignore its result,
    // since those keys were checked above.
    auto put = [&](const char* param, const char* key) -> bool {
        if (!selection.contains(key)) return false;
        params[param] = toStdString(selection.value(key));
        return true;
    };
    for (const auto& [param, key] : shape.leading) {
        if (!put(param, key)) return Error{QStringLiteral("Missing filter value: ") + key};
    }
    // Every family sends the year, always under the parameter name year_input.
    put("year_input", FilterKey::year);
    if (hasCollege(variant)) put(shape.collegeParam, FilterKey::college);
    if (hasDepartment(variant)) put(shape.departmentParam, FilterKey::department);
    for (const auto& [param, key] : shape.trailing) {
        if (!put(param, key)) return Error{QStringLiteral("Missing filter value: ") + key};
    }
    // studentranking with one college and all departments becomes "studentranking_pyc";
    // semesterranking with all of both becomes "semesterranking_y".
    const QString name =
        QString::fromLatin1(shape.name) + "_" + shape.variantPrefix + suffixLetters(variant);
    return RpcCall{name, std::move(params)};
}

FilterDialogKind dialogForKinds(const QStringList& kinds) {
    const bool year = contains(kinds, FilterKind::year);
    const bool college = contains(kinds, FilterKind::college);
    const bool department = contains(kinds, FilterKind::department);
    // Without year in the list, every combination falls through to Y; kinds are matched exactly,
    // case included.
    if (year && college && department) return FilterDialogKind::YCD;
    if (year && college) return FilterDialogKind::YC;
    if (year && department) return FilterDialogKind::YD;
    return FilterDialogKind::Y;
}

ReferenceKind referenceForKinds(const QStringList& kinds) {
    switch (dialogForKinds(kinds)) {
        case FilterDialogKind::YCD:
            return ReferenceKind::YCD;
        case FilterDialogKind::YC:
            return ReferenceKind::YC;
        case FilterDialogKind::YD:
            return ReferenceKind::YD;
        case FilterDialogKind::Y:
            // A year-only dialog needs no reference lists.
            return ReferenceKind::None;
    }
    return ReferenceKind::None;
}

namespace {

using reference::valueAt;

// Unlike reference_lists' own readers, these tell a missing list (nullopt) from an empty one.
std::optional<QStringList> textList(const Json* node) {
    if (node == nullptr) return std::nullopt;
    return reference::texts(*node);
}

std::optional<QStringList> keyList(const Json* node) {
    // A node that is not an object has no keys, so it counts as missing rather than empty.
    if (node == nullptr || !node->is_object()) return std::nullopt;
    return reference::keys(*node);
}

}  // namespace

std::optional<QStringList> collegesForYear(const ReferenceMap& reference, FilterDialogKind dialog,
                                           const QString& year) {
    // The map's kind must match the dialog. A YC map holds a list of colleges under each year, and
    // a YCD map holds an object under each year whose keys are the colleges.
    if (dialog == FilterDialogKind::YC && reference.kind == ReferenceKind::YC) {
        return textList(valueAt(reference.map, {year}));
    }
    if (dialog == FilterDialogKind::YCD && reference.kind == ReferenceKind::YCD) {
        return keyList(valueAt(reference.map, {year}));
    }
    return std::nullopt;
}

std::optional<QStringList> departmentsForYear(const ReferenceMap& reference,
                                              FilterDialogKind dialog, const QString& year) {
    if (dialog == FilterDialogKind::YD && reference.kind == ReferenceKind::YD) {
        // A YD map holds a list of departments under each year.
        return textList(valueAt(reference.map, {year}));
    }
    return std::nullopt;
}

std::optional<QStringList> departmentsForCollege(const ReferenceMap& reference, const QString& year,
                                                 const QString& college) {
    if (reference.kind != ReferenceKind::YCD) return std::nullopt;
    // Looks up the node at the path year, then college; the keys of that object are the
    // departments offered.
    return keyList(valueAt(reference.map, {year, college}));
}

}  // namespace zenmark
