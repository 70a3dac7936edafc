// The six ranking and analytics pages against the real local stack: each opens for the
// demonstration hall ticket number and shows rows for its default selection.
#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/supabase_client.h"
#include "pages/analytics/semester_analytics.h"
#include "pages/analytics/student_body.h"
#include "pages/analytics/subject_analytics.h"
#include "pages/rankings/college_ranking.h"
#include "pages/rankings/department_ranking.h"
#include "pages/rankings/students_rankings.h"
#include "support/test_client.h"

#include <QDir>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Every page in this suite is opened for this hall ticket number.
constexpr auto demoHtno = "245019660101";

// Does nothing unless ZENMARK_TEST_OUTPUT is set. Otherwise it waits 150 ms, creates the directory
// if needed and saves "e2e_<name>.png".
void screenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("ZENMARK_TEST_OUTPUT");
    if (dir.isEmpty()) return;
    QTest::qWait(150);  // the layout and the charts settle first
    QDir().mkpath(dir);
    window->grab().save(dir + "/e2e_" + name + ".png");
}

}  // namespace

class RankingsJourneyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MyApp> app_;

    // Each page replaces the navigator's whole stack, so pages do not pile up across slots on the
    // shared app.
    template <typename P>
    P* open() {
        auto* page = new P(demoHtno);
        app_->navigator()->pushAndRemoveAll(page);
        return page;
    }

  private slots:
    // Runs once: one client, one sign-in and one shown app, shared by every slot. The callback
    // only sets flags; QTRY waits up to 10 s for done before checking that sign-in succeeded.
    void initTestCase() {
        clearPreferenceStore();
        installSupabase(std::make_unique<SupabaseClient>(
            SupabaseSettings{QUrl(qEnvironmentVariable("ZENMARK_DEVSTACK_URL")),
                             qEnvironmentVariable("ZENMARK_DEVSTACK_ANON_KEY")}));
        bool signedIn = false;
        bool done = false;
        supabase().auth().signInWithPassword("student@valmora.test", "student-demo-pass", nullptr,
                                             [&](const auto& result) {
                                                 signedIn = result.ok();
                                                 done = true;
                                             });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(signedIn);
        app_ = std::make_unique<MyApp>();
        app_->show();
    }

    void collegeAndDepartmentRankings() {
        auto* colleges = open<CollegeRanking>();
        // Waits until the answer holds at least one row, then requires the page body to be in its
        // "content" state.
        QTRY_VERIFY_WITH_TIMEOUT(colleges->answer() && !colleges->answer()->rows.empty(), 15000);
        QCOMPARE(colleges->bodyState(), QString("content"));
        screenshot(app_.get(), "college_ranking");
        auto* departments = open<DepartmentRanking>();
        QTRY_VERIFY_WITH_TIMEOUT(departments->answer() && !departments->answer()->rows.empty(),
                                 15000);
        screenshot(app_.get(), "department_ranking");
    }

    void studentRanking() {
        auto* page = open<StudentRanking>();
        // The student ranking gets 20 s, longer than the other pages' 15 s.
        QTRY_VERIFY_WITH_TIMEOUT(!page->answer().students.empty(), 20000);
        QCOMPARE(page->bodyState(), QString("content"));
        screenshot(app_.get(), "student_ranking");
    }

    void analytics() {
        auto* semesters = open<SemesterAnalytics>();
        QTRY_VERIFY_WITH_TIMEOUT(semesters->answer() && !semesters->answer()->rows.empty(), 15000);
        screenshot(app_.get(), "semester_analytics");
        auto* subjects = open<SubjectAnalytics>();
        QTRY_VERIFY_WITH_TIMEOUT(!subjects->answer().subjects.empty(), 15000);
        // Picking the first subject name must make the pass/fail card visible within the page.
        subjects->pickSubject(subjects->answer().names().first());
        QVERIFY(subjects->passFailCard()->isVisibleTo(subjects));
        screenshot(app_.get(), "subject_analytics");
        auto* body = open<StudentBody>();
        QTRY_VERIFY_WITH_TIMEOUT(body->answer().has_value(), 15000);
        // A present answer with a total of zero students would fail here.
        QVERIFY(body->answer()->totalStudents > 0);
        screenshot(app_.get(), "student_body");
    }
};

QTEST_MAIN(RankingsJourneyTest)
#include "rankings_journey_test.moc"
