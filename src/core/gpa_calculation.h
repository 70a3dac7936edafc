#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zenmark {

// A decimal number held exactly: mantissa × 10^-scale. Grade points, credits and SGPAs are
// short decimals, so the weighted averages are worked out on these rather than on binary
// doubles, which would turn a tie such as 7.625 into 7.62499… and round it down.
struct ExactDecimal {
    __int128 mantissa = 0;
    int scale = 0;

    // The exact value of a decimal text ("7.75", "22", "-1.5e2"); nothing when it is no number.
    static std::optional<ExactDecimal> parse(const QString& text);
    // The shortest decimal that reads back as this double (the number as it was written).
    static std::optional<ExactDecimal> fromDouble(double value);
    static ExactDecimal fromInteger(long long value) { return {value, 0}; }
};

// a + b and a × b held exactly; nothing when the result no longer fits.
std::optional<ExactDecimal> exactSum(ExactDecimal a, ExactDecimal b);
std::optional<ExactDecimal> exactProduct(const ExactDecimal& a, const ExactDecimal& b);

// numerator / denominator rounded to the nearest hundredth, an exact tie away from zero;
// nothing when the denominator is 0 or the numbers are too large to hold exactly.
std::optional<double> roundedQuotient(const ExactDecimal& numerator,
                                      const ExactDecimal& denominator);

// Characters 5 to 9 of a hall ticket number: the two-digit year and the branch code.
QString branchCodeOf(const QString& hallTicketNumber);

// SGPA of one semester: Σ credits × grade point / Σ credits over the listed subjects, to two
// decimals. 0 when there are no credits, a subject has no grade point, or the credits add up
// to 0. Fails when a subject's credits are not a number.
Result<double> calculateSgpa(const QStringList& subjects, const std::optional<Json>& credits,
                             const QHash<QString, int>& gradePoints);

// A credits or SGPA value read as a real number: a JSON number as it is, anything else
// through its text form; what does not parse (or is missing) counts as 0.
ExactDecimal readAsDecimal(const Json* value);

// CGPA: Σ SGPA × credits / Σ credits over the semester keys, to two decimals; 0 when a key
// has no SGPA or the credits add up to 0.
double calculateCgpa(const QStringList& semesterKeys, const std::optional<Json>& credits,
                     const std::optional<Json>& sgpas);

// A lateral-entry student joins in the second year: the last three digits are 300 or more.
bool isLateralEntry(const QString& hallTicketNumber);

// The first semester that counts towards the student's CGPA: 3 for a lateral-entry student,
// whose official CGPA is worked out over the semesters studied here only, else 1.
int firstCgpaSemester(const QString& hallTicketNumber);

// The numbers of completed semesters the CGPA calculator offers, given how many the batch has
// completed: from the first semester that counts, so a lateral-entry student whose batch has
// completed fewer than 3 is offered none.
QList<int> cgpaSemesterChoices(long long completed, const QString& hallTicketNumber);

// The CGPA calculator's rows after fetch_sem_credits answered: the credits of the semesters
// that count (a lateral-entry student's first year is left out), their keys in order, and no
// SGPAs yet.
struct CgpaSetup {
    Json credits = Json::object();
    QStringList semesterKeys;
    Json sgpas = Json::object();
};

// Nothing when the answer is not a JSON object.
std::optional<CgpaSetup> cgpaSetupFrom(const Json& answer, const QString& hallTicketNumber);

// The keys of a JSON object in the server's order (empty for anything else).
QStringList keysInOrder(const Json& object);

}  // namespace zenmark
