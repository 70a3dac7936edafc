#pragma once

#include <QString>

class QWidget;

namespace zenmark {

class Page;

// Who opens a feature: the pages that count uses or need the own hall ticket number get it.
struct FeatureUser {
    bool isStudent = false;
    QString htno;
    QString uid;
};

// The names of the feature pages, as banners send them.
namespace ScreenName {
inline constexpr auto sgpaCalculator = "SgpaCalculator";
inline constexpr auto cgpaCalculator = "CgpaCalculator";
inline constexpr auto searchStudent = "SearchStudentScreen";
inline constexpr auto collegeRanking = "CollegeRanking";
inline constexpr auto departmentRanking = "DepartmentRanking";
inline constexpr auto studentRanking = "StudentRanking";
inline constexpr auto semesterAnalytics = "SemesterAnalytics";
inline constexpr auto subjectAnalytics = "SubjectAnalytics";
inline constexpr auto studentBody = "StudentBody";
}  // namespace ScreenName

// The one table from feature to page, keyed by the screen names the server's banners send
// (core/banner_record.h lists them); the home tiles open their pages by the same names.
// Nothing for a name that is not a feature's.
Page* makeFeaturePage(const QString& screen, const FeatureUser& user);

// A banner's press: its web address opens in the browser; a screen name opens that page for
// the signed-in user kept in the preference store; anything else does nothing.
void openBannerTarget(QWidget* from, const QString& redirectUrl);

}  // namespace zenmark
