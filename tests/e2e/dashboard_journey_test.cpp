// The demo student against the local stack: signs in, lands on the profile with the
// record's name and CGPA, and walks through results, a semester and the home page.
#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "core/student_record.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/semester_summary_card.h"
#include "pages/dashboard/semesters.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/splash_screen.h"
#include "support/await_result.h"
#include "widgets/pressable.h"

#include <QLabel>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
// Same demo account and number as the other end-to-end tests. The profile checks compare against
// whatever the stack returns for this number.
constexpr auto studentEmail = "student@valmora.test";
constexpr auto studentPassword = "student-demo-pass";
constexpr auto demoHtno = "245019660101";

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// Gathers the text of every QLabel under root, at any depth. Checks can then look for a value
// without knowing which label shows it.
QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
    return texts;
}
}  // namespace

class DashboardJourneyTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once for the suite. It clears preferences, installs one client and signs in, so the
    // MyApp built later starts with a stored session.
    void initTestCase() {
        if (env("ZENMARK_DEVSTACK_URL").isEmpty()) QSKIP("no local stack for this run");
        openPreferenceStore()->clear();
        installSupabase(std::make_unique<SupabaseClient>(
            SupabaseSettings{QUrl(env("ZENMARK_DEVSTACK_URL")), env("ZENMARK_DEVSTACK_ANON_KEY")}));
        AwaitResult<AuthResponse> signedIn;
        supabase().auth().signInWithPassword(studentEmail, studentPassword, nullptr,
                                             signedIn.callback());
        QVERIFY(signedIn.wait(10000));
        QVERIFY(signedIn.ok());
    }

    // The record is fetched directly first, so the expected name, CGPA text and semester count
    // come from the stack's own data.
    void studentLandsOnTheProfile() {
        AwaitResult<Json> record;
        supabase().rpc(Rpc::getStudentData, htnoIntegerParams(demoHtno).value(), nullptr,
                       record.callback());
        QVERIFY(record.wait(10000));
        QVERIFY(record.ok() && record.value().is_object());

        MyApp app;
        app.show();
        // Waits until the splash screen is no longer the current page before replacing the
        // navigator's stack.
        QVERIFY(QTest::qWaitFor(
            [&] { return !qobject_cast<SplashScreen*>(app.navigator()->currentPage()); }));
        auto* screen = new StudentMainScreen(demoHtno, "");
        // pushAndRemoveAll leaves this screen as the only page.
        app.navigator()->pushAndRemoveAll(screen);
        // The screen loads its data before reaching Ready; 15 s allows for the round trip to the
        // stack.
        QTRY_COMPARE_WITH_TIMEOUT(screen->state(), StudentMainScreen::State::Ready, 15000);
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("ProfilePage"));
        const QStringList texts = labelTexts(screen->currentPageWidget());
        QVERIFY(texts.contains(textOr(record.value(), "Name")));
        QVERIFY(texts.contains(cgpaText(record.value())));

        // Bottom bar item 1 must show one SemesterSummaryCard per entry that semesterEntries finds
        // in the record. With no entries the card count is zero and the drill-in is skipped.
        QTest::mouseClick(screen->bottomBar()->item(1), Qt::LeftButton);
        const auto cards = screen->currentPageWidget()->findChildren<SemesterSummaryCard*>();
        QCOMPARE(cards.size(), qsizetype(semesterEntries(record.value()).size()));
        if (!cards.isEmpty()) {
            // A card click must push Semesters. pop returns to the main screen so the bottom bar
            // can be used again.
            cards.first()->click();
            QVERIFY(qobject_cast<Semesters*>(app.navigator()->currentPage()));
            app.navigator()->pop();
        }
        QTest::mouseClick(screen->bottomBar()->item(2), Qt::LeftButton);
        QCOMPARE(screen->currentPageWidget()->objectName(), QString("Home"));
        // The screenshot is taken only when an output directory is given.
        if (!env("ZENMARK_TEST_OUTPUT").isEmpty()) {
            app.grab().save(env("ZENMARK_TEST_OUTPUT") + "/dashboard_journey_home.png");
        }
    }
};

QTEST_MAIN(DashboardJourneyTest)
#include "dashboard_journey_test.moc"
