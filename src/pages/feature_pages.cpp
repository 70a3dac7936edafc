/*
 * Maps feature screen names to new pages and routes a banner press to a web address or to one of
 * those pages. makeFeaturePage is a chain of name comparisons that returns a fresh, unparented
 * page or nullptr. openBannerTarget reads the signed-in user from the preference store and lets
 * bannerTargetFor classify the address. It then either opens the browser or pushes the page on the
 * nearest navigator.
 */
#include "pages/feature_pages.h"

#include "app/navigator.h"
#include "app/open_address.h"
#include "core/banner_record.h"
#include "core/preference_store.h"
#include "pages/analytics/semester_analytics.h"
#include "pages/analytics/student_body.h"
#include "pages/analytics/subject_analytics.h"
#include "pages/calculators/cgpa_calculator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/rankings/college_ranking.h"
#include "pages/rankings/department_ranking.h"
#include "pages/rankings/students_rankings.h"

#include <QDebug>
#include <QUrl>

namespace zenmark {

// Each page receives the hall ticket number; only the search page also takes whether the user is a
// student and the uid. An unknown name falls through to nullptr.
Page* makeFeaturePage(const QString& screen, const FeatureUser& user) {
    const QString& htno = user.htno;
    if (screen == ScreenName::sgpaCalculator) return new SgpaCalculator(htno);
    if (screen == ScreenName::cgpaCalculator) return new CgpaCalculator(htno);
    if (screen == ScreenName::searchStudent)
        return new SearchStudentScreen(user.isStudent, htno, user.uid);
    if (screen == ScreenName::collegeRanking) return new CollegeRanking(htno);
    if (screen == ScreenName::departmentRanking) return new DepartmentRanking(htno);
    if (screen == ScreenName::studentRanking) return new StudentRanking(htno);
    if (screen == ScreenName::semesterAnalytics) return new SemesterAnalytics(htno);
    if (screen == ScreenName::subjectAnalytics) return new SubjectAnalytics(htno);
    if (screen == ScreenName::studentBody) return new StudentBody(htno);
    return nullptr;
}

namespace {
// A value the store lacks reads as "null", the text the banner rules were written against.
QString storedText(const QSettings& store, const char* key) {
    const QVariant value = store.value(key);
    // Only an absent key becomes "null"; a stored empty string stays empty.
    return value.isValid() ? value.toString() : QStringLiteral("null");
}
}  // namespace

void openBannerTarget(QWidget* from, const QString& redirectUrl) {
    // The banner strip has no page of its own to ask: it opens pages for whoever is signed in.
    auto store = openPreferenceStore();
    const QString htno = storedText(*store, PrefKey::hallTicketNumber);
    const BannerTarget target = bannerTargetFor(redirectUrl, htno);
    switch (target.kind) {
        case BannerTargetKind::Nothing:
            return;
        case BannerTargetKind::WebAddress:
            // A failure to open the address is only logged, so the user sees nothing happen.
            if (!openAddress(QUrl(redirectUrl))) {
                qWarning().noquote() << "Could not launch " + redirectUrl;
            }
            return;
        case BannerTargetKind::Screen: {
            const FeatureUser user{store->value(PrefKey::isStudent).toBool(), htno,
                                   storedText(*store, PrefKey::uid)};
            Navigator* nav = Navigator::of(from);
            Page* page = makeFeaturePage(target.screen, user);
            // With no navigator above `from`, or no page for the name, nothing is shown, and the
            // page, which has no owner yet, is deleted here (deleting nullptr does nothing).
            if (nav && page) {
                nav->push(page);
            } else {
                delete page;
            }
            return;
        }
    }
}

}  // namespace zenmark
