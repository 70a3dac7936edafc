#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QList>

#include <QString>

#include <array>
#include <optional>

namespace zenmark {

// Colours by palette name, so that the rules below stay free of widgets; the pages map a
// tone to the theme's colour.
enum class Tone { brandGreen, accentAmber, infoBlue, accentPink, alertRed, textPrimary };

// ---- Reading values of the record, with the rules for missing and odd keys ----

// True when the object holds the key with a value other than null.
bool hasValue(const Json& object, const char* key);
// The text form of a value ("245019660101" for an integer, "50.0" for a real); `fallback`
// when the key is absent or null.
QString textOr(const Json& object, const char* key, const QString& fallback = QStringLiteral("--"));
// A number, or a text holding a decimal number (blanks around it allowed); nothing otherwise.
std::optional<double> readNumber(const Json& value);
std::optional<double> readNumber(const Json& object, const char* key);

// ---- The record and its copies ----

// Bounds of a record that can be real: eight semesters (a few more for entries the server
// may send twice) and far more subjects than any semester has. A larger list is a fault,
// and the pages build a card per entry.
inline constexpr int maxRecordSemesters = 16;
inline constexpr int maxSemesterSubjects = 100;

// The answer of get_student_data when it reads whole as a student record: an object with
// "Htno", texts (or numbers) where the pages show texts, "semester_data" an array of at most
// maxRecordSemesters objects each naming a semester 1 to 8, "subjects" arrays of at most
// maxSemesterSubjects objects, and counts within 0 … maxCount. Anything else fails with
// "Unexpected response format: …". Keys the pages do not read are let through.
Result<Json> readStudentRecord(const Json& answer);
// The semester numbers of a record's entries, ascending and without repeats.
QList<int> recordSemesters(const Json& record);

// The record's "semester_data" as an array: an absent, null or odd value is an empty list,
// and entries that are not objects are left out.
Json semesterEntries(const Json& record);
// The record's semester entry's "subjects" as an array of objects (same rules).
Json subjectEntries(const Json& semesterEntry);

// "semester" (as text) to the entry's `valueKey`, in array order; a later entry with the
// same semester replaces an earlier one.
Json derivedSemesterMap(const Json& semesters, const char* valueKey);

// The three copies a student main screen keeps of one record.
struct StudentRecordCopies {
    Json full;     // as received
    Json profile;  // without "semester_data", plus "sgpa_semester_data" and "backlog_semester_data"
    Json results;  // without "total_credits", "credits_earned" and "total_backlogs"
};
StudentRecordCopies makeRecordCopies(const Json& record);

// The record without "semester_data", as the semester page reads it.
Json recordInfoOf(const Json& record);

// ---- Display rules shared by every page that shows a student ----

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 21th: only 1, 2 and 3 take their own suffix.
QString ordinal(int number);
// The same for a number given as text; a text that is no number is shown as it is.
QString ordinal(const QString& numberText);
// "3rd Year/ 5th Semester".
QString yearSemesterLine(const QString& year, const QString& semester);
// "CSE : 2019 - 2023": the enrollment year from the hall ticket number's 5th and 6th
// characters, and four years later written in full.
QString batchLine(const QString& department, const QString& htno);
// infoBlue for "MALE", accentPink for anything else.
Tone nameTone(const QString& gender);

// ---- Semester results ----

// Backlogs other than 0, or an SGPA of "X".
bool isMarkedSemester(const Json& semesterEntry);
// " 8.45 / 10" when unmarked, the SGPA text as it is when marked.
QString sgpaValueText(const Json& semesterEntry);
Tone sgpaTone(const Json& semesterEntry);
Tone backlogsTone(const Json& semesterEntry);
// "Semester 3".
QString semesterTitle(const Json& semesterEntry);
// S green; A, B amber; C, D blue; E pink; anything else red.
Tone gradeTone(const QString& grade);
// A three-character code gets a blank on each side so that it lines up with longer codes.
QString paddedSubcode(const QString& subcode);

// The grade labels of the subject page and their percentages from "gpa_distribution";
// nothing when the distribution is absent or empty. A missing or odd percentage counts as 0.
inline constexpr std::array<const char*, 9> gradeLabels = {"S", "A", "B",  "C",  "D",
                                                           "E", "F", "Ab", "unk"};
std::optional<std::array<double, 9>> gradePercentages(const Json& stats);

// ---- Standing block ----

struct StandingTile {
    QString label;
    QString rank;
    QString total;
};
// Department within college, college, department in the university, university ("VU").
struct Standing {
    std::array<StandingTile, 4> tiles;
};
// From the record's CGPA ranks and counts.
Standing cgpaStanding(const Json& record);
// Only for an entry whose "sgparank_y" is present and not null.
bool hasSemesterStanding(const Json& semesterEntry);
// A semester's SGPA ranks over the semester's own counts ("total_students_sem_y", "_yc",
// "_yd", "_ycd"), or the record's counts where the semester carries none.
Standing sgpaStanding(const Json& semesterEntry, const Json& recordInfo);

// ---- Profile ----

// "cgpa" with two decimals; "_.__" when it is absent, null or not a number.
QString cgpaText(const Json& profile);
Tone cgpaTone(const Json& profile);
// The CGPA line of the trend chart: 5 when there is no CGPA.
double chartCgpa(const Json& profile);
// Credits read as numbers; anything that is not a number counts as 0.
double creditsEarned(const Json& profile);
double creditsTotal(const Json& profile);
Tone creditsGaugeTone(const Json& profile);
Tone statusTone(const QString& performance);
bool hasFailed(const Json& profile);

// ---- The home page's inputs ----

struct HomeInputs {
    QString uid;
    QString htno;
    QString name;
    QString year;
    QString semester;
    QString department;
    QString email;
    QString gender;
    bool isStudent = false;
};
inline constexpr auto demonstrationHtno = "245019660101";
// A student's inputs, read from the results copy of the record.
HomeInputs studentHomeInputs(const Json& results, const QString& email, const QString& uid);
// The fixed demonstration identity for a non-student.
HomeInputs demonstrationHomeInputs(const QString& email, const QString& uid);

}  // namespace zenmark
