/*
 * Checks the shape of a get_student_data answer before any page reads it, and supplies the lenient
 * readers and display rules the pages apply to an accepted record. readStudentRecord works from
 * the top down: it checks the answer's own keys, then each semester entry through semesterFault,
 * then each subject through subjectReads. It stops at the first part that does not read and quotes
 * that part in the error. Once a record is accepted, makeRecordCopies splits it into the copies
 * the main screen holds. The remaining functions read single keys through hasValue, textOr and
 * readNumber, so an absent, null or non-numeric value becomes a fixed text, tone or number.
 */
#include "core/student_record.h"
#include "core/counts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zenmark {

namespace {

const QString dash = QStringLiteral("--");

// Keeps only the object entries of object[key], in order. Any other shape gives an empty array, so
// callers can iterate without checking.
Json arrayOfObjects(const Json& object, const char* key) {
    Json list = Json::array();
    if (!object.is_object()) return list;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return list;
    for (const Json& entry : *it) {
        if (entry.is_object()) list.push_back(entry);
    }
    return list;
}

// A non-object record becomes an empty object, so the result can always take new keys, as
// makeRecordCopies relies on. Erasing a key that is not there changes nothing.
Json without(const Json& record, std::initializer_list<const char*> keys) {
    Json copy = record.is_object() ? record : Json::object();
    for (const char* key : keys) copy.erase(key);
    return copy;
}

// Gives an empty text rather than textOr's "--" for an absent or null key, so comparisons with
// "X", "Passed" or "Failed" simply come out false.
QString plainText(const Json& object, const char* key) {
    return textOr(object, key, QString());
}

}  // namespace

bool hasValue(const Json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

// object.at(key) is reached only after hasValue has found the key holding a non-null value.
QString textOr(const Json& object, const char* key, const QString& fallback) {
    if (!hasValue(object, key)) return fallback;
    return textForm(object.at(key));
}

std::optional<double> readNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    // Accepts an optional sign and digits with an optional point ("7", "7.", "7.25", ".5"), with
    // blanks around them. Exponents, commas, letters and empty or blank text do not match.
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)\s*$)"));
    const QString text = toQString(value.get<std::string>());
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    // Trimmed because the pattern allowed blanks on either side.
    return text.trimmed().toDouble();
}

std::optional<double> readNumber(const Json& object, const char* key) {
    if (!hasValue(object, key)) return std::nullopt;
    return readNumber(object.at(key));
}

namespace {

// Quotes the offending part, cut to the first 159 characters plus one closing character (160 in
// all), so the message does not grow with the size of the answer.
Error unreadable(const Json& part) {
    QString shown = textForm(part);
    constexpr qsizetype longest = 160;
    if (shown.size() > longest) shown = shown.left(longest - 1) + QChar(0x2026);
    return Error{QStringLiteral("Unexpected response format: ") + shown};
}

// A value the pages show as text: a text, a number, or nothing.
bool isShowable(const Json& value) {
    return value.is_string() || value.is_number() || value.is_null();
}

// A missing key passes, and a present key fails only when it holds an array, object or boolean.
// Callers check that object is an object before calling.
bool showableAt(const Json& object, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(), [&object](const char* key) {
        const auto it = object.find(key);
        return it == object.end() || isShowable(*it);
    });
}

// Counts of students ("total_…", "…_count", "total_appeared") must be counts.
bool countsAreCounts(const Json& object) {
    // Only keys that start with "total_students" (including the semester "total_students_sem_…"
    // keys), keys that end in "_count", and "total_appeared" are tested. Every other key passes
    // untested.
    for (const auto& [key, value] : object.items()) {
        const bool isCount =
            key.starts_with("total_students") || key.ends_with("_count") || key == "total_appeared";
        if (isCount && isBadCount(value)) return false;
    }
    return true;
}

// Accepts 3, "3" or 3.0 but not 0, 9, 2.5 or "third". The range and whole-number tests run on the
// double before the cast, so the int conversion only sees 1 to 8.
std::optional<int> semesterNumber(const Json& entry) {
    const auto it = entry.find("semester");
    if (it == entry.end()) return std::nullopt;
    const std::optional<double> number = readNumber(*it);
    if (!number || *number < 1 || *number > 8 || *number != std::trunc(*number))
        return std::nullopt;
    return int(*number);
}

// An absent or null "stats" is allowed. A present one must be an object whose count keys pass
// countsAreCounts.
bool subjectReads(const Json& subject) {
    if (!subject.is_object() || !showableAt(subject, {"name", "subcode", "grade", "credits"}))
        return false;
    const auto stats = subject.find("stats");
    if (stats == subject.end() || stats->is_null()) return true;
    return stats->is_object() && countsAreCounts(*stats);
}

// Checks the entry's own keys before its subjects and returns the first fault found. "subjects"
// may be absent or null, but when present it must be an array of at most maxSemesterSubjects
// entries.
std::optional<Error> semesterFault(const Json& entry) {
    if (!entry.is_object() || !semesterNumber(entry) ||
        !showableAt(entry, {"sgpa", "backlogs", "sgparank_y", "sgparank_yc", "sgparank_yd",
                            "sgparank_ycd"}) ||
        !countsAreCounts(entry)) {
        return unreadable(entry);
    }
    const auto subjects = entry.find("subjects");
    if (subjects == entry.end() || subjects->is_null()) return std::nullopt;
    if (!subjects->is_array() || subjects->size() > size_t(maxSemesterSubjects))
        return unreadable(*subjects);
    for (const Json& subject : *subjects) {
        if (!subjectReads(subject)) return unreadable(subject);
    }
    return std::nullopt;
}

}  // namespace

// On success the answer itself is returned unchanged, keys the checks ignore included. Unlike
// "subjects", "semester_data" must be present and must be an array.
Result<Json> readStudentRecord(const Json& answer) {
    if (!answer.is_object() || !hasValue(answer, "Htno")) return unreadable(answer);
    if (!showableAt(answer, {"Htno", "Name", "gender", "college_name", "department_name",
                             "active_year", "active_sem", "cgpa", "performance", "total_backlogs",
                             "total_credits", "credits_earned", "cgparank_y", "cgparank_yc",
                             "cgparank_yd", "cgparank_ycd"}) ||
        !countsAreCounts(answer)) {
        return unreadable(answer);
    }
    const auto semesters = answer.find("semester_data");
    if (semesters == answer.end() || !semesters->is_array() ||
        semesters->size() > size_t(maxRecordSemesters)) {
        // An absent list is quoted as null, since there is no value to show.
        return unreadable(semesters == answer.end() ? Json(nullptr) : *semesters);
    }
    for (const Json& entry : *semesters) {
        if (const std::optional<Error> fault = semesterFault(entry)) return *fault;
    }
    return answer;
}

// Entries whose semester does not read are skipped. Sorting and then unique leaves each number
// once: entries 2, 1, 2 give 1, 2.
QList<int> recordSemesters(const Json& record) {
    QList<int> numbers;
    for (const Json& entry : semesterEntries(record)) {
        if (const std::optional<int> number = semesterNumber(entry)) numbers.append(*number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

Json semesterEntries(const Json& record) {
    return arrayOfObjects(record, "semester_data");
}

Json subjectEntries(const Json& semesterEntry) {
    return arrayOfObjects(semesterEntry, "subjects");
}

// Entries without a non-null semester are skipped. An entry that lacks valueKey maps to null, so
// its semester still appears in the map.
Json derivedSemesterMap(const Json& semesters, const char* valueKey) {
    Json map = Json::object();
    for (const Json& entry : semesters) {
        if (!hasValue(entry, "semester")) continue;
        const auto value = entry.find(valueKey);
        map[toStdString(textForm(entry.at("semester")))] =
            value == entry.end() ? Json(nullptr) : *value;
    }
    return map;
}

// profile replaces the semester list with two semester-to-value maps built from it, and results
// drops the credit and backlog totals. full keeps the record as given.
StudentRecordCopies makeRecordCopies(const Json& record) {
    StudentRecordCopies copies;
    copies.full = record;
    const Json semesters = semesterEntries(record);
    copies.profile = without(record, {"semester_data"});
    copies.profile["sgpa_semester_data"] = derivedSemesterMap(semesters, "sgpa");
    copies.profile["backlog_semester_data"] = derivedSemesterMap(semesters, "backlogs");
    copies.results = without(record, {"total_credits", "credits_earned", "total_backlogs"});
    return copies;
}

Json recordInfoOf(const Json& record) {
    return without(record, {"semester_data"});
}

QString ordinal(int number) {
    switch (number) {
        case 1:
            return QStringLiteral("1st");
        case 2:
            return QStringLiteral("2nd");
        case 3:
            return QStringLiteral("3rd");
        default:
            return QString::number(number) + QStringLiteral("th");
    }
}

// Trims before converting, so " 3 " gives "3rd". Text that does not convert is returned untrimmed.
QString ordinal(const QString& numberText) {
    bool ok = false;
    const int number = numberText.trimmed().toInt(&ok);
    if (ok) return ordinal(number);
    // A missing value ("--") stays as it is.
    return numberText;
}

QString yearSemesterLine(const QString& year, const QString& semester) {
    return ordinal(year) + QStringLiteral(" Year/ ") + ordinal(semester) +
           QStringLiteral(" Semester");
}

// The 5th and 6th characters (index 4) are the year: "245019660101" gives "19", so the line reads
// "CSE : 2019 - 2023". Both characters are tested as digits because toInt also accepts forms like
// "+1". A number shorter than six characters yields fewer than two and falls to "--".
QString batchLine(const QString& department, const QString& htno) {
    const QString yy = htno.mid(4, 2);
    bool ok = false;
    const int twoDigits = yy.toInt(&ok);
    if (yy.size() != 2 || !ok || !yy.at(0).isDigit() || !yy.at(1).isDigit()) {
        return department + QStringLiteral(" : --");
    }
    return department + QStringLiteral(" : 20") + yy + QStringLiteral(" - ") +
           QString::number(2000 + twoDigits + 4);
}

Tone nameTone(const QString& gender) {
    return gender == QStringLiteral("MALE") ? Tone::infoBlue : Tone::accentPink;
}

// An entry without "backlogs" therefore counts as marked, whatever its SGPA.
bool isMarkedSemester(const Json& semesterEntry) {
    const auto backlogs = readNumber(semesterEntry, "backlogs");
    // Backlogs that do not read as a number cannot be told to be 0.
    const bool hasBacklogs = !backlogs || *backlogs != 0;
    return hasBacklogs || plainText(semesterEntry, "sgpa") == QStringLiteral("X");
}

// When SGPA is absent, textOr gives "--", so an unmarked entry without an SGPA reads " -- / 10".
QString sgpaValueText(const Json& semesterEntry) {
    const QString sgpa = textOr(semesterEntry, "sgpa");
    if (isMarkedSemester(semesterEntry)) return sgpa;
    return QStringLiteral(" ") + sgpa + QStringLiteral(" / 10");
}

namespace {
bool sgpaIsDecimal(const Json& semesterEntry) {
    return readNumber(semesterEntry, "sgpa").has_value();
}
}  // namespace

// Unmarked is green, marked with a decimal SGPA or "X" is amber, and marked with any other SGPA,
// absent included, is red.
Tone sgpaTone(const Json& semesterEntry) {
    if (!isMarkedSemester(semesterEntry)) return Tone::brandGreen;
    const bool readable =
        sgpaIsDecimal(semesterEntry) || plainText(semesterEntry, "sgpa") == QStringLiteral("X");
    return readable ? Tone::accentAmber : Tone::alertRed;
}

// Green only when backlogs read as exactly 0. Otherwise amber for a decimal SGPA and red for
// anything else, so an SGPA of "X" is red here though sgpaTone shows it amber.
Tone backlogsTone(const Json& semesterEntry) {
    const auto backlogs = readNumber(semesterEntry, "backlogs");
    if (backlogs && *backlogs == 0) return Tone::brandGreen;
    return sgpaIsDecimal(semesterEntry) ? Tone::accentAmber : Tone::alertRed;
}

QString semesterTitle(const Json& semesterEntry) {
    return QStringLiteral("Semester ") + textOr(semesterEntry, "semester");
}

Tone gradeTone(const QString& grade) {
    if (grade == QStringLiteral("S")) return Tone::brandGreen;
    if (grade == QStringLiteral("A") || grade == QStringLiteral("B")) return Tone::accentAmber;
    if (grade == QStringLiteral("C") || grade == QStringLiteral("D")) return Tone::infoBlue;
    if (grade == QStringLiteral("E")) return Tone::accentPink;
    return Tone::alertRed;
}

QString paddedSubcode(const QString& subcode) {
    if (subcode.size() == 3) return QStringLiteral(" ") + subcode + QStringLiteral(" ");
    return subcode;
}

// Each of the nine keys is read on its own, in gradeLabels order. A distribution holding only some
// keys still yields all nine, with the rest at 0, and the values are not required to sum to 100.
std::optional<std::array<double, 9>> gradePercentages(const Json& stats) {
    if (!stats.is_object()) return std::nullopt;
    const auto it = stats.find("gpa_distribution");
    if (it == stats.end() || !it->is_object() || it->empty()) return std::nullopt;
    static constexpr std::array<const char*, 9> keys = {
        "S_percentage", "A_percentage", "B_percentage",  "C_percentage",      "D_percentage",
        "E_percentage", "F_percentage", "Ab_percentage", "Unknown_percentage"};
    std::array<double, 9> percentages{};
    for (size_t i = 0; i < keys.size(); ++i) {
        percentages[i] = readNumber(*it, keys[i]).value_or(0.0);
    }
    return percentages;
}

// The first and third tiles both carry the department name, so only their rank keys (ycd and yd)
// tell them apart. Absent values show as "--".
Standing cgpaStanding(const Json& record) {
    return Standing{{
        StandingTile{textOr(record, "department_name"), textOr(record, "cgparank_ycd"),
                     textOr(record, "total_students_ycd")},
        StandingTile{textOr(record, "college_name"), textOr(record, "cgparank_yc"),
                     textOr(record, "total_students_yc")},
        StandingTile{textOr(record, "department_name"), textOr(record, "cgparank_yd"),
                     textOr(record, "total_students_yd")},
        StandingTile{QStringLiteral("VU"), textOr(record, "cgparank_y"),
                     textOr(record, "total_students_y")},
    }};
}

bool hasSemesterStanding(const Json& semesterEntry) {
    return hasValue(semesterEntry, "sgparank_y");
}

// A semester's own count of the students ranked in it ("total_students_sem_y" beside
// "sgparank_y"); answers from before the semesters carried it fall back to the record's CGPA
// count.
namespace {
// The semester's own key is used only when it is present and not null. Otherwise the record's key
// is used, and "--" shows when neither is there.
QString semesterTotal(const Json& semesterEntry, const Json& recordInfo, const char* scope) {
    const std::string own = std::string("total_students_sem_") + scope;
    if (hasValue(semesterEntry, own.c_str())) return textOr(semesterEntry, own.c_str());
    return textOr(recordInfo, (std::string("total_students_") + scope).c_str());
}
}  // namespace

Standing sgpaStanding(const Json& semesterEntry, const Json& recordInfo) {
    return Standing{{
        StandingTile{textOr(recordInfo, "department_name"), textOr(semesterEntry, "sgparank_ycd"),
                     semesterTotal(semesterEntry, recordInfo, "ycd")},
        StandingTile{textOr(recordInfo, "college_name"), textOr(semesterEntry, "sgparank_yc"),
                     semesterTotal(semesterEntry, recordInfo, "yc")},
        StandingTile{textOr(recordInfo, "department_name"), textOr(semesterEntry, "sgparank_yd"),
                     semesterTotal(semesterEntry, recordInfo, "yd")},
        StandingTile{QStringLiteral("VU"), textOr(semesterEntry, "sgparank_y"),
                     semesterTotal(semesterEntry, recordInfo, "y")},
    }};
}

// For example, 8.456 becomes 845.6, rounds to 846, and shows as "8.46".
QString cgpaText(const Json& profile) {
    const auto cgpa = readNumber(profile, "cgpa");
    if (!cgpa) return QStringLiteral("_.__");
    // Halves away from zero, as the record's own two-decimal values are written.
    return QString::number(std::round(*cgpa * 100.0) / 100.0, 'f', 2);
}

Tone cgpaTone(const Json& profile) {
    return readNumber(profile, "cgpa") ? Tone::brandGreen : Tone::alertRed;
}

double chartCgpa(const Json& profile) {
    return readNumber(profile, "cgpa").value_or(5.0);
}

double creditsEarned(const Json& profile) {
    return readNumber(profile, "credits_earned").value_or(0.0);
}

double creditsTotal(const Json& profile) {
    return readNumber(profile, "total_credits").value_or(0.0);
}

// Red unless performance is exactly "Passed". Then green when earned equals total, amber
// otherwise. Both default to 0, so a Passed profile with neither credit key is green.
Tone creditsGaugeTone(const Json& profile) {
    if (plainText(profile, "performance") != QStringLiteral("Passed")) return Tone::alertRed;
    return creditsEarned(profile) == creditsTotal(profile) ? Tone::brandGreen : Tone::accentAmber;
}

Tone statusTone(const QString& performance) {
    return performance == QStringLiteral("Passed") ? Tone::brandGreen : Tone::alertRed;
}

// Only exactly "Failed" counts. A missing or other performance is not failed here, though
// statusTone still shows it red.
bool hasFailed(const Json& profile) {
    return plainText(profile, "performance") == QStringLiteral("Failed");
}

// Htno and gender fall back to empty text, the other record fields to "--".
HomeInputs studentHomeInputs(const Json& results, const QString& email, const QString& uid) {
    HomeInputs inputs;
    inputs.uid = uid;
    inputs.htno = textOr(results, "Htno", QString());
    inputs.name = textOr(results, "Name");
    inputs.year = textOr(results, "active_year");
    inputs.semester = textOr(results, "active_sem");
    inputs.department = textOr(results, "department_name");
    inputs.email = email;
    inputs.gender = textOr(results, "gender", QString());
    inputs.isStudent = true;
    return inputs;
}

// Every field except uid and email is fixed, and isStudent is false.
HomeInputs demonstrationHomeInputs(const QString& email, const QString& uid) {
    HomeInputs inputs;
    inputs.uid = uid;
    inputs.htno = QString::fromLatin1(demonstrationHtno);
    inputs.name = QStringLiteral("No Name");
    inputs.year = QStringLiteral("4");
    inputs.semester = QStringLiteral("8");
    inputs.department = QStringLiteral("CSE");
    inputs.email = email;
    inputs.gender = QStringLiteral("MALE");
    inputs.isStudent = false;
    return inputs;
}

}  // namespace zenmark
