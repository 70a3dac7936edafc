#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zenmark {

// The feature names the server counts ("feature_column"), exactly as it knows them.
namespace Feature {
inline constexpr auto appLaunch = "app_launch";
inline constexpr auto login = "login";
inline constexpr auto windows = "windows";
inline constexpr auto genderRatio = "gender_ratio";
inline constexpr auto subjectAnalytics = "subject_analytics";
inline constexpr auto semesterAnalytics = "semester_analytics";
inline constexpr auto studentRanking = "student_ranking";
inline constexpr auto departmentRanking = "department_ranking";
inline constexpr auto collegeRanking = "college_ranking";
inline constexpr auto searchResults = "search_results";
inline constexpr auto cgpaCalculator = "cgpa_calculator";
inline constexpr auto sgpaCalculator = "sgpa_calculator";
inline constexpr auto about = "about";
inline constexpr auto developers = "developers";
inline constexpr auto share = "share";
inline constexpr auto logout = "logout";
inline constexpr auto searchHtno = "search_htno";
}  // namespace Feature

// Who a use is counted for.
struct UsageIdentity {
    bool isStudent = false;
    QString htno;  // the user's own hall ticket number (students only)
    QString uid;   // the signed-in account's id
};

// The RPC and parameters of one report: a student's names the hall ticket number (as text),
// a non-student's has no "htno" key at all.
QString usageRpcFor(const UsageIdentity& who);
Json usageParamsFor(const UsageIdentity& who, const QString& feature);

// Counts one use of a feature. Callers never wait for it; `done` (optional) gets the outcome,
// e.g. printFailureWith<Done>(ErrorPrefix::featureUsage) for the launch report. With a null
// context the report completes even after the calling page has gone.
void logFeatureUsage(const UsageIdentity& who, const QString& feature, QObject* context = nullptr,
                     std::function<void(Outcome)> done = {});

}  // namespace zenmark
