/*
 * Turns the server's analytics answers (per-semester fail rates, per-subject statistics and a
 * batch's gender make-up) into checked structs. Each reader fails the whole answer with an
 * "Unexpected response format: " error as soon as a required field is unreadable or a count is
 * rejected by isBadCount. The helpers in the anonymous namespace do the lookups: field never
 * throws on a missing key, and readText and readInteger give nullopt for values of the wrong kind.
 * The subject reader lets some parts go missing and leaves it to the cards to show them empty.
 */
#include "core/analytics_answers.h"
#include "core/counts.h"

#include <algorithm>

namespace zenmark {

namespace {

// Every failure from these readers carries this fixed prefix followed by either the offending
// value's text form or a short description.
Error badAnswer(const QString& what) {
    return Error{QStringLiteral("Unexpected response format: ") + what};
}

// Returns a reference to one shared static default value when the object is not an object or lacks
// the key, so lookups can be chained and the result held by reference without a copy.
const Json& field(const Json& object, const char* key) {
    static const Json missing;
    if (!object.is_object()) return missing;
    const auto found = object.find(key);
    return found == object.end() ? missing : *found;
}

// Integer reading is delegated entirely to countOf, so its rules decide what counts as an integer
// here.
std::optional<long long> readInteger(const Json& value) {
    return countOf(value);
}

// A count the answer carries but no batch can have fails the whole answer.
bool holdsBadCount(const Json& item, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&item](const char* key) { return isBadCount(field(item, key)); });
}

std::optional<QString> readText(const Json& value) {
    // Only JSON strings qualify; a number under a text key gives nullopt rather than being turned
    // into text.
    if (value.is_string()) return toQString(value.get<std::string>());
    return std::nullopt;
}

// A college or department list of a subject; nullopt when absent, and also when a row is
// unreadable (the card then shows that side empty rather than half a list).
std::optional<std::vector<BarRow>> readBarRows(const Json& list, const char* nameKey) {
    // A value that is not a list is the absent case and gives nullopt.
    if (!list.is_array()) return std::nullopt;
    std::vector<BarRow> rows;
    for (const Json& item : list) {
        const auto name = readText(field(item, nameKey));
        const auto percentage = readReal(field(item, "pass_percentage"));
        const auto count = readInteger(field(item, "total_appeared"));
        // One row with a missing name, percentage or count discards the rows read so far and
        // yields an empty list, which is engaged, unlike the absent case.
        if (!name || !percentage || !count) return std::vector<BarRow>{};
        rows.push_back({*name, *percentage, *count});
    }
    return rows;
}

std::optional<std::vector<std::pair<QString, double>>> readGradeShares(const Json& map) {
    // The nine grade labels in display order, each paired with its key in "gpa_distribution".
    static const std::pair<const char*, const char*> grades[] = {
        {"S", "S_percentage"}, {"A", "A_percentage"},   {"B", "B_percentage"},
        {"C", "C_percentage"}, {"D", "D_percentage"},   {"E", "E_percentage"},
        {"F", "F_percentage"}, {"Ab", "Ab_percentage"}, {"unk", "Unknown_percentage"}};
    std::vector<std::pair<QString, double>> shares;
    for (const auto& [grade, key] : grades) {
        const Json& value = field(map, key);
        // A single share that is not a number, for example a null "Ab_percentage", drops the whole
        // distribution to nullopt.
        if (!value.is_number()) return std::nullopt;
        shares.emplace_back(QString::fromLatin1(grade), value.get<double>());
    }
    return shares;
}

}  // namespace

QStringList SemesterAnswer::labels() const {
    QStringList list;
    for (const SemesterRow& row : rows) list.append(row.label);
    return list;
}

std::vector<double> SemesterAnswer::failPercentages() const {
    std::vector<double> list;
    for (const SemesterRow& row : rows) list.push_back(row.failPercentage);
    return list;
}

Result<SemesterAnswer> readSemesterAnswer(const Json& answer) {
    if (!answer.is_array()) return badAnswer(textForm(answer));
    SemesterAnswer result;
    // An empty list succeeds with no rows, a batch count of 0 and hasPasses left at true.
    if (answer.empty()) return result;
    const Json& first = answer.front();
    // Only the first row is read for the batch-wide figures, and its "total_students" must be
    // readable by countOf.
    const auto total = readInteger(field(first, "total_students"));
    if (!total) return badAnswer(QStringLiteral("no student count"));
    result.batchStudentCount = *total;
    // hasPasses becomes false when either of the first row's pass figures is zero as judged by
    // isNumberZero.
    result.hasPasses =
        !isNumberZero(field(first, "pass_count")) && !isNumberZero(field(first, "pass_percentage"));
    for (const Json& item : answer) {
        const auto label = readText(field(item, "label"));
        const auto percentage = readReal(field(item, "fail_percentage"));
        // Each row needs a text label and a real fail percentage; the first bad row fails the
        // whole answer.
        if (!label || !percentage) return badAnswer(textForm(item));
        if (holdsBadCount(item, {"total_students", "fail_count", "pass_count"}))
            return badAnswer(textForm(item));
        // The count and percentage are also kept as display texts through cellText, alongside the
        // numeric percentage that the chart plots.
        result.rows.push_back(
            {*label, cellText(item, "fail_count"), cellText(item, "fail_percentage"), *percentage});
    }
    return result;
}

QStringList SubjectAnswer::names() const {
    QStringList list;
    for (const SubjectStats& subject : subjects) list.append(subject.name);
    return list;
}

// Linear search by exact name; the first match wins. The pointer stays valid only as long as
// `subjects` is not changed.
const SubjectStats* SubjectAnswer::find(const QString& name) const {
    for (const SubjectStats& subject : subjects) {
        if (subject.name == name) return &subject;
    }
    return nullptr;
}

Result<SubjectAnswer> readSubjectAnswer(const Json& answer, bool needsRankingFigures) {
    if (!answer.is_object()) return badAnswer(textForm(answer));
    const Json& stats = field(answer, "stats");
    if (!stats.is_array()) return badAnswer(QStringLiteral("no stats list"));
    SubjectAnswer result;
    for (const Json& item : stats) {
        const auto name = readText(field(item, "subject_name"));
        if (!name) return badAnswer(textForm(item));
        SubjectStats subject;
        subject.name = *name;
        // A fail percentage that is not a number leaves the field nullopt instead of failing,
        // unless ranking figures are required below.
        const Json& fail = field(item, "fail_percentage");
        if (fail.is_number()) subject.failPercentage = fail.get<double>();
        if (holdsBadCount(item, {"total_appeared", "fail_count", "pass_count"}))
            return badAnswer(textForm(item));
        subject.totalAppeared = readInteger(field(item, "total_appeared"));
        if (needsRankingFigures && (!subject.failPercentage || !subject.totalAppeared)) {
            return badAnswer(textForm(item));
        }
        // Only these six keys are copied, and only when present, keeping their values as sent.
        for (const char* key : {"fail_count", "pass_count", "subject_name", "total_appeared",
                                "fail_percentage", "pass_percentage"}) {
            if (item.contains(key)) subject.summary[key] = item.at(key);
        }
        const Json& grades = field(item, "gpa_distribution");
        // A missing or empty distribution gives an engaged empty share list, so nullopt in
        // gradeShares means only that a present distribution held a share that is no number.
        subject.hasGradeDistribution = grades.is_object() && !grades.empty();
        subject.gradeShares = subject.hasGradeDistribution
                                  ? readGradeShares(grades)
                                  : std::optional<std::vector<std::pair<QString, double>>>(
                                        std::vector<std::pair<QString, double>>{});
        subject.collegeRanking = readBarRows(field(item, "college_ranking"), "college");
        subject.departmentRanking = readBarRows(field(item, "department_ranking"), "department");
        const Json& students = field(item, "students");
        // Entries that are not objects are dropped silently; when "students" is not a list, the
        // field stays nullopt.
        if (students.is_array()) {
            std::vector<Json> list;
            for (const Json& student : students) {
                if (student.is_object()) list.push_back(student);
            }
            subject.students = std::move(list);
        }
        result.subjects.push_back(std::move(subject));
    }
    return result;
}

Result<StudentBodyAnswer> readStudentBodyAnswer(const Json& answer) {
    if (!answer.is_object()) return badAnswer(textForm(answer));
    const auto male = readInteger(field(answer, "male_count"));
    const auto female = readInteger(field(answer, "female_count"));
    const auto total = readInteger(field(answer, "total_students"));
    const auto share = readReal(field(answer, "male_percentage"));
    // All four figures are required. Their consistency is not checked, and a share of 104.2 is
    // stored as 100.
    if (!male || !female || !total || !share) return badAnswer(textForm(answer));
    return StudentBodyAnswer{*male, *female, *total, std::clamp(*share, 0.0, 100.0)};
}

}  // namespace zenmark
