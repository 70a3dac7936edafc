/*
 * Turns ranking RPC answers into plain row and distribution values. The readers walk the JSON once
 * and fail on the first piece of the wrong kind, keeping the server's texts beside the parsed
 * numbers. A student answer's GPA and backlog maps are read only when a backlog map is present.
 * keepGpaViewOf must then be called on the freshly read answer, passing the answer shown before
 * it, so that an answer without a GPA map borrows the older GPA view.
 */
#include "core/ranking_answers.h"
#include "core/counts.h"

#include "core/call_conventions.h"

namespace zenmark {

std::optional<double> readReal(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        // Surrounding spaces are dropped before parsing, so " 87.5 " gives 87.5, while "abc" or ""
        // fails and gives nullopt.
        const double number = toQString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) return number;
    }
    return std::nullopt;
}

QString cellText(const Json& row, const char* key) {
    if (!row.is_object()) return {};
    const auto found = row.find(key);
    if (found == row.end() || found->is_null()) return {};
    return textForm(*found);
}

// The integer 0 and the real 0.0 both count here; a missing key (null) and the text "0" do not.
bool isNumberZero(const Json& value) {
    return value.is_number() && value.get<double>() == 0.0;
}

namespace {

Error badAnswer(const QString& what) {
    return Error{QStringLiteral("Unexpected response format: ") + what};
}

// A missing key gives a reference to one shared static null value, which stays valid after the
// call returns, so callers can test its kind like any other value.
const Json& field(const Json& object, const char* key) {
    static const Json missing;
    const auto found = object.find(key);
    return found == object.end() ? missing : *found;
}

}  // namespace

bool RankingAnswer::hasPasses() const {
    for (const RankingRow& row : rows) {
        if (!row.noPasses) return true;
    }
    return false;
}

QStringList RankingAnswer::names() const {
    QStringList list;
    for (const RankingRow& row : rows) list.append(row.name);
    return list;
}

std::vector<double> RankingAnswer::passPercentages() const {
    std::vector<double> list;
    for (const RankingRow& row : rows) list.push_back(row.passPercentage);
    return list;
}

// The whole answer fails on the first row that is not an object, has no text name, or has a
// pass_percentage that readReal cannot read. A bad answer therefore never yields a partial list of
// rows.
Result<RankingAnswer> readRankingAnswer(const Json& answer, const char* nameKey) {
    if (!answer.is_array()) return badAnswer(textForm(answer));
    RankingAnswer result;
    for (const Json& item : answer) {
        if (!item.is_object()) return badAnswer(textForm(item));
        const Json& name = field(item, nameKey);
        if (!name.is_string()) return badAnswer(QStringLiteral("a row without a name"));
        const auto percentage = readReal(field(item, "pass_percentage"));
        if (!percentage) return badAnswer(textForm(field(item, "pass_percentage")));
        RankingRow row;
        row.name = toQString(name.get<std::string>());
        row.totalStudents = cellText(item, "total_students");
        row.passCount = cellText(item, "pass_count");
        row.passPercentageText = cellText(item, "pass_percentage");
        row.passPercentage = *percentage;
        // Only a numeric 0 marks a row as having no passes; a text "0" leaves noPasses false, so
        // hasPasses() still counts that row.
        row.noPasses =
            isNumberZero(field(item, "pass_count")) || isNumberZero(field(item, "pass_percentage"));
        result.rows.push_back(std::move(row));
    }
    return result;
}

// The stats object holds no pass_percentage when the server sends no stats, and a null is not the
// number 0, so the pie is then shown.
bool StudentRankingAnswer::showsPie() const {
    return !isNumberZero(field(stats, "pass_percentage"));
}

// The two counts are tested only for being present, so a count of 0 still lets the card show.
bool StudentRankingAnswer::showsDistribution() const {
    return (!gpa.isEmpty() || !backlogs.isEmpty()) && passCount && failCount;
}

namespace {

std::optional<long long> readInteger(const Json& value) {
    return countOf(value);
}

// Each key is read with readReal, and a missing or unreadable share becomes 0.0. Callers pass as
// many keys as labels, so labels and percentages line up.
Distribution readShares(const Json& map, const QStringList& labels, const QStringList& keys) {
    Distribution distribution;
    distribution.labels = labels;
    for (const QString& key : keys) {
        distribution.percentages.push_back(
            readReal(field(map, toStdString(key).c_str())).value_or(0.0));
    }
    return distribution;
}

}  // namespace

namespace {

const QStringList gpaLabels{"9 to 10", "8 to 9", "7 to 8", "6 to 7", "5 to 6"};

// Five zero shares under the GPA labels: the view used when a GPA map is present but unusable, or
// when there is no earlier view to keep.
Distribution zeroGpaDistribution() {
    Distribution zero;
    zero.labels = gpaLabels;
    zero.percentages.assign(5, 0.0);
    return zero;
}

}  // namespace

Distribution readGpaDistribution(const Json& map) {
    // A value that is not an object, or an empty object, gives an empty Distribution rather than
    // zeros; readStudentRankingAnswer then swaps in zeros when a GPA map was carried.
    if (!map.is_object() || map.empty()) return {};
    const QStringList keys{"gpa_9_to_10_percentage", "gpa_8_to_9_percentage",
                           "gpa_7_to_8_percentage", "gpa_6_to_7_percentage",
                           "gpa_5_to_6_percentage"};
    // Without the first range the server sent no distribution worth drawing: all zero.
    if (!map.contains("gpa_9_to_10_percentage")) return zeroGpaDistribution();
    return readShares(map, gpaLabels, keys);
}

Distribution readBacklogsDistribution(const Json& map) {
    if (!map.is_object() || map.empty()) return {};
    // The server sends a "backlogs_N_count" beside every percentage: 12 keys in the short
    // form, 22 in the long one. The long form is told by its key, so that a server that
    // leaves out the counts is still read right.
    const bool longForm = map.size() > 12 || map.contains("backlogs_10_plus_percentage");
    const int last = longForm ? 10 : 5;
    QStringList labels;
    QStringList keys;
    for (int n = 1; n <= last; ++n) {
        labels << QString::number(n);
        keys << QStringLiteral("backlogs_%1_percentage").arg(n);
    }
    // The last label is the open range, so the short form ends "5", "5+" (six entries) and the
    // long form ends "10", "10+" (eleven).
    labels << QStringLiteral("%1+").arg(last);
    keys << QStringLiteral("backlogs_%1_plus_percentage").arg(last);
    return readShares(map, labels, keys);
}

Result<StudentRankingAnswer> readStudentRankingAnswer(const Json& answer) {
    if (!answer.is_object()) return badAnswer(textForm(answer));
    const Json& students = field(answer, "students");
    // A missing "students" key reads as null and fails here just like a value of the wrong kind.
    if (!students.is_array()) return badAnswer(QStringLiteral("no student list"));
    StudentRankingAnswer result;
    for (const Json& student : students) {
        if (!student.is_object()) return badAnswer(textForm(student));
        result.students.push_back(student);
    }
    const Json& stats = field(answer, "stats");
    // A missing or null "stats" leaves the default empty object, so the later lookups read nulls;
    // any other kind fails the answer.
    if (stats.is_object()) {
        result.stats = stats;
    } else if (!stats.is_null()) {
        return badAnswer(textForm(stats));
    }
    // The pie's legend shows these as they are: a count no batch can have fails the answer.
    for (const auto& [key, value] : result.stats.items()) {
        const QString name = QString::fromStdString(key);
        // A key counts as a count when it ends in "_count" or starts with "total_"; the check
        // covers every such key, not only the counts this struct keeps.
        const bool isCount =
            name.endsWith(QLatin1String("_count")) || name.startsWith(QLatin1String("total_"));
        if (isCount && isBadCount(value)) return badAnswer(textForm(result.stats));
    }
    result.passCount = readInteger(field(result.stats, "pass_count"));
    result.failCount = readInteger(field(result.stats, "fail_count"));
    result.passPercentage = readReal(field(result.stats, "pass_percentage"));
    // Both views come with the backlog map: an answer without it shows no distribution card.
    // An answer without the GPA map leaves its view to keepGpaViewOf.
    const Json& backlogs = field(answer, "backlogs_distribution");
    // Without a backlog map, gpa, backlogs and carriesGpa all stay empty or false, even when a GPA
    // map was sent.
    if (backlogs.is_object()) {
        const Json& gpa = field(answer, "gpa_distribution");
        result.carriesGpa = gpa.is_object();
        result.gpa = result.carriesGpa ? readGpaDistribution(gpa) : Distribution{};
        result.backlogs = readBacklogsDistribution(backlogs);
        // A GPA map that is present but empty reads as an empty Distribution; this swaps in five
        // zeros so that carriesGpa always comes with a GPA view.
        if (result.carriesGpa && result.gpa.isEmpty()) result.gpa = zeroGpaDistribution();
    }
    return result;
}

// A missing count is treated as 0 here.
bool StudentRankingAnswer::isEmpty() const {
    return students.empty() && passCount.value_or(0) == 0 && failCount.value_or(0) == 0;
}

void StudentRankingAnswer::keepGpaViewOf(const StudentRankingAnswer& previous) {
    // Nothing changes when there is no backlog map or when this answer brought its own GPA map, so
    // the previous view is borrowed only for a backlog-only answer.
    if (backlogs.isEmpty() || carriesGpa) return;
    gpa = previous.gpa.isEmpty() ? zeroGpaDistribution() : previous.gpa;
}

}  // namespace zenmark
