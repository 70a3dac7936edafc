/*
 * Checks a typed target CGPA, totals the credits and credit × SGPA of the semesters done in exact
 * decimals, and solves for the average SGPA the remaining semesters need. Any exact operation that
 * fails, or rows that give no CGPA, make planning return nothing rather than a wrong number. The
 * text helpers turn the resulting TargetPlan into a sentence and a note about the semesters
 * counted at estimated credits.
 */
#include "core/target_cgpa.h"

#include <QRegularExpression>

namespace zenmark {
namespace {

// The semester number is the key as text. A non-object, a missing or null entry, or credits of
// zero or less all count as unpublished, so the caller estimates them.
std::optional<ExactDecimal> creditsOf(const Json& credits, int semester) {
    if (!credits.is_object()) return std::nullopt;
    const auto entry = credits.find(std::to_string(semester));
    if (entry == credits.end() || entry->is_null()) return std::nullopt;
    const ExactDecimal value = readAsDecimal(&*entry);
    if (value.mantissa <= 0) return std::nullopt;
    return value;
}

// Σ credits and Σ credits × SGPA over the rows; nothing when a row has no SGPA.
struct Totals {
    ExactDecimal credits;
    ExactDecimal points;
};

// A row without credits is skipped, but a row without an SGPA voids the whole total. Zero total
// credits give nothing, so the later division never divides by zero.
std::optional<Totals> totalsSoFar(const CgpaSoFar& soFar) {
    Totals totals;
    for (const QString& key : soFar.semesterKeys) {
        const std::string k = toStdString(key);
        const auto credit = soFar.credits.find(k);
        const auto sgpa = soFar.sgpas.find(k);
        if (sgpa == soFar.sgpas.end()) return std::nullopt;
        if (credit == soFar.credits.end()) continue;
        const ExactDecimal c = readAsDecimal(&*credit);
        auto points = exactProduct(c, readAsDecimal(&*sgpa));
        auto credits = exactSum(totals.credits, c);
        if (!points || !credits) return std::nullopt;
        auto sum = exactSum(totals.points, *points);
        if (!sum) return std::nullopt;
        totals.credits = *credits;
        totals.points = *sum;
    }
    if (totals.credits.mantissa <= 0) return std::nullopt;
    return totals;
}

// Compares exactly by subtracting the target. A double that cannot be made exact counts as not
// reached.
bool atLeast(double value, const ExactDecimal& target) {
    auto asDecimal = ExactDecimal::fromDouble(value);
    if (!asDecimal) return false;
    const auto difference = exactSum(*asDecimal, ExactDecimal{-target.mantissa, target.scale});
    return difference && difference->mantissa >= 0;
}

}  // namespace

std::optional<ExactDecimal> targetCgpaFrom(const QString& text) {
    // A plain decimal as a student types it; "1e1" is a number but no CGPA anyone writes.
    static const QRegularExpression plainDecimal(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    // Digits with an optional point and fraction: "8.5", "8." and "10" pass; "-1", ".5" and "1e1"
    // do not. The text is trimmed only for this test.
    if (!plainDecimal.match(text.trimmed()).hasMatch()) return std::nullopt;
    const auto value = ExactDecimal::parse(text);
    // Refuses a negative value or a scale above two decimal places.
    if (!value || value->mantissa < 0 || value->scale > 2) return std::nullopt;
    // value − 10 above zero means the target exceeds 10; exactly 10 passes.
    auto beyond = exactSum(*value, ExactDecimal{-10, 0});
    if (!beyond || beyond->mantissa > 0) return std::nullopt;
    return value;
}

std::optional<TargetPlan> planTargetCgpa(const CgpaSoFar& soFar, const Json& courseCredits,
                                         const ExactDecimal& target) {
    const auto totals = totalsSoFar(soFar);
    if (!totals) return std::nullopt;
    const auto cgpa = roundedQuotient(totals->points, totals->credits);
    if (!cgpa) return std::nullopt;

    TargetPlan plan;
    // With 6 semesters done, the remaining semesters are 7 and 8; with 8 done, none remain.
    for (int n = soFar.semestersDone + 1; n <= semestersInCourse; ++n) plan.remaining << n;
    // Tested before the no-semesters case, so a finished course at or above the target reports
    // AlreadyReached.
    if (atLeast(*cgpa, target)) {
        plan.outcome = TargetPlan::Outcome::AlreadyReached;
        return plan;
    }
    if (plan.remaining.isEmpty()) {
        plan.outcome = TargetPlan::Outcome::NoSemestersLeft;
        return plan;
    }

    // Semesters not published yet weigh as much as an average semester done, kept exact
    // by scaling: k·C/n for k such semesters is summed as k·C and everything else × n.
    const auto rowsCounted = ExactDecimal::fromInteger(soFar.semesterKeys.size());
    // Only semesters with published credits are added here; the others are listed as estimated.
    ExactDecimal known;
    int estimatedCount = 0;
    for (int n : plan.remaining) {
        if (auto credits = creditsOf(courseCredits, n)) {
            auto sum = exactSum(known, *credits);
            if (!sum) return std::nullopt;
            known = *sum;
        } else {
            plan.estimated << n;
            ++estimatedCount;
        }
    }
    // With n rows, k estimated semesters, done credits C and points P: missing = target·(n·known +
    // k·C + n·C) − n·P, and average = missing / (n·known + k·C).
    const auto scaledKnown = exactProduct(known, rowsCounted);
    const auto scaledEstimated =
        exactProduct(totals->credits, ExactDecimal::fromInteger(estimatedCount));
    const auto scaledDone = exactProduct(totals->credits, rowsCounted);
    if (!scaledKnown || !scaledEstimated || !scaledDone) return std::nullopt;
    const auto scaledRemaining = exactSum(*scaledKnown, *scaledEstimated);
    if (!scaledRemaining) return std::nullopt;
    const auto scaledAll = exactSum(*scaledRemaining, *scaledDone);
    const auto wanted = scaledAll ? exactProduct(target, *scaledAll) : std::nullopt;
    const auto have = exactProduct(totals->points, rowsCounted);
    if (!wanted || !have) return std::nullopt;
    const auto missing = exactSum(*wanted, ExactDecimal{-have->mantissa, have->scale});
    if (!missing) return std::nullopt;
    // C=120, n=6, P=960, semester 7 known at 20, semester 8 estimated, target 8.4: 8.4·960 − 5760
    // = 2304, and 2304/240 = 9.6. The divisor is positive because every remaining semester adds
    // positive credits.
    const auto average = roundedQuotient(*missing, *scaledRemaining);
    if (!average) return std::nullopt;

    if (estimatedCount > 0) {
        // Shown in the note: 120 credits over 6 rows give 20.
        plan.estimatedCredits = roundedQuotient(totals->credits, rowsCounted).value_or(0);
    }
    plan.average = *average;
    plan.outcome =
        *average > highestGpa ? TargetPlan::Outcome::NotReachable : TargetPlan::Outcome::Needed;
    return plan;
}

QString semesterListText(const QList<int>& semesters) {
    QStringList numbers;
    for (int n : semesters) numbers << QString::number(n);
    if (numbers.size() == 1) return QStringLiteral("semester ") + numbers.first();
    const QString last = numbers.takeLast();
    // {5, 6, 7, 8} becomes "semesters 5, 6, 7 and 8".
    return QStringLiteral("semesters %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
}

QString targetPlanText(const TargetPlan& plan) {
    // Formatted for every outcome, but only the NotReachable and Needed texts use it.
    const QString average = QString::number(plan.average, 'f', 2);
    switch (plan.outcome) {
        case TargetPlan::Outcome::AlreadyReached:
            return QStringLiteral("Already reached");
        case TargetPlan::Outcome::NotReachable:
            return QStringLiteral("Not reachable: it would need %1").arg(average);
        case TargetPlan::Outcome::NoSemestersLeft:
            return QStringLiteral("Not reachable: no semesters are left");
        case TargetPlan::Outcome::Needed:
            break;
    }
    return QStringLiteral("You need an average SGPA of %1 over %2")
        .arg(average, semesterListText(plan.remaining));
}

QString targetPlanNote(const TargetPlan& plan) {
    // The note is left out once the target is reached, even when semesters were estimated.
    if (plan.estimated.isEmpty() || plan.outcome == TargetPlan::Outcome::AlreadyReached) return {};
    QString list = semesterListText(plan.estimated);
    // Capitalizes the list so it can start the sentence: "Semester 8 counted at …".
    list[0] = list[0].toUpper();
    // Up to four significant digits with no padding, so 20 prints "20" and 21.33 prints "21.33".
    const QString credits = QString::number(plan.estimatedCredits, 'g', 4);
    if (plan.estimated.size() == 1) {
        return QStringLiteral("%1 counted at %2 credits until its subjects are published.")
            .arg(list, credits);
    }
    return QStringLiteral("%1 counted at %2 credits each until their subjects are published.")
        .arg(list, credits);
}

}  // namespace zenmark
