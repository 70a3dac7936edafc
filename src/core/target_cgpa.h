#pragma once

#include "core/gpa_calculation.h"
#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zenmark {

// What the CGPA calculator's rows say so far: the semesters that count, their credits and
// the SGPAs typed for them, and how many semesters the student has completed.
struct CgpaSoFar {
    QStringList semesterKeys;
    Json credits = Json::object();
    Json sgpas = Json::object();
    int semestersDone = 0;
};

// The average SGPA the remaining semesters need for a target CGPA, credit-weighted over their
// credits and rounded as the calculator rounds (to the hundredth, a tie away from zero).
struct TargetPlan {
    enum class Outcome { Needed, AlreadyReached, NotReachable, NoSemestersLeft };
    Outcome outcome = Outcome::Needed;
    double average = 0;
    QList<int> remaining;
    // Remaining semesters whose subjects are not published yet: they are counted at the
    // average credits of the semesters done, since a course's semesters carry similar loads.
    QList<int> estimated;
    double estimatedCredits = 0;
};

constexpr int semestersInCourse = 8;
constexpr double highestGpa = 10.0;

// The target as typed: a number from 0 to 10; nothing for anything else.
std::optional<ExactDecimal> targetCgpaFrom(const QString& text);

// Nothing when the rows give no CGPA yet (a semester without its SGPA, no credits).
// `courseCredits` is fetch_sem_credits' answer for all eight semesters.
std::optional<TargetPlan> planTargetCgpa(const CgpaSoFar& soFar, const Json& courseCredits,
                                         const ExactDecimal& target);

// "You need an average SGPA of 8.47 over semesters 7 and 8", "Already reached",
// "Not reachable: it would need 10.35".
QString targetPlanText(const TargetPlan& plan);

// Says which semesters were counted at estimated credits; empty when none were.
QString targetPlanNote(const TargetPlan& plan);

// "semester 8", "semesters 7 and 8", "semesters 5, 6, 7 and 8".
QString semesterListText(const QList<int>& semesters);

}  // namespace zenmark
