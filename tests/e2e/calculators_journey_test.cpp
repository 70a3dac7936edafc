// The calculators and the search against the local stack: an SGPA for a completed semester,
// lateral-entry students' CGPAs, and a search that finds another student of the seed.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/supabase_client.h"
#include "e2e/stack_database.h"
#include "pages/calculators/cgpa_calculator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "pages/dashboard/search_students_result.h"
#include "support/await_result.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/single_decimal_number_input.h"
#include "widgets/inputs/single_number_input.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// The seeded student the SGPA test calculates for and the search test searches as; the search test
// picks any other student, which it checks has the same 12-character length.
constexpr auto demoHtno = "245019660101";

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

}  // namespace

class CalculatorsJourneyTest : public QObject {
    Q_OBJECT

    QString uid_;

  private slots:
    // QtTest runs this before every test, so uid_ is set before aSearchFindsAnotherStudent uses
    // it; any failed check here stops the whole run.
    void initTestCase() {
        installSupabase(std::make_unique<SupabaseClient>(
            SupabaseSettings{QUrl(env("ZENMARK_DEVSTACK_URL")), env("ZENMARK_DEVSTACK_ANON_KEY")}));
        AwaitResult<AuthResponse> signedIn;
        supabase().auth().signInWithPassword("student@valmora.test", "student-demo-pass", nullptr,
                                             signedIn.callback());
        QVERIFY(signedIn.wait(10000));
        // Checking ok() alone is not enough: the tests below need the session for its user id.
        QVERIFY(signedIn.ok() && signedIn.value().session);
        uid_ = signedIn.value().session->userId();
    }

    void theDemoStudentComputesAnSgpa() {
        MyApp app;
        app.show();
        auto* page = new SgpaCalculator(demoHtno);
        app.navigator()->push(page);
        // The dropdown is not there at once, so it is polled for up to ten seconds before the
        // semesters are read.
        QTRY_VERIFY_WITH_TIMEOUT(page->semesterDropdown(), 10000);
        QVERIFY(!page->semesters().empty());
        page->semesterDropdown()->choose("1");
        QTRY_VERIFY_WITH_TIMEOUT(!page->subjects().isEmpty(), 10000);
        for (const QString& subject : page->subjects()) {
            QLineEdit* edit = page->gradeInput(subject)->lineEdit();
            edit->setText("9");
            QTest::keyClick(edit, Qt::Key_Return);
        }
        page->pressCalculate();
        QCOMPARE(page->sgpa(), 9.0);
        QVERIFY(page->isGaugeShown());
    }

    // A lateral-entry student's official CGPA covers the semesters studied here. Given the
    // stored SGPAs and the server's credits, the calculator must come to the stored CGPA.
    void lateralEntryStudentsGetTheirStoredCgpa() {
        // Students who passed every semester, so that each semester has an SGPA.
        const QStringList students =
            query(
                "SELECT s.htno FROM public.student_standings s "
                "JOIN public.students st ON st.htno = s.htno "
                "WHERE st.is_lateral AND s.scope = 0 AND s.gpa IS NOT NULL "
                "ORDER BY s.htno LIMIT 4")
                .split('\n', Qt::SkipEmptyParts);
        // An empty result means the seed has no lateral-entry student who passed every semester,
        // and the loop below would then prove nothing.
        QVERIFY(!students.isEmpty());
        for (const QString& htno : students) {
            const QString cgpa = query(
                "SELECT gpa FROM public.student_standings WHERE scope = 0 AND htno = " + htno);
            // Each row reads "scope gpa", one per line, ordered by semester; for example "3 8.12"
            // is split by section() into the key "3" and the text "8.12".
            const QStringList sgpas =
                query(
                    "SELECT scope || ' ' || gpa FROM public.student_standings "
                    "WHERE scope > 0 AND htno = " +
                    htno + " ORDER BY scope")
                    .split('\n', Qt::SkipEmptyParts);
            QVERIFY(!sgpas.isEmpty());
            // A lateral-entry student's first stored semester must be 3, which shows that the
            // earlier semesters are not counted.
            QVERIFY2(sgpas.first().startsWith("3 "), qPrintable(htno));

            // The page covers the splash before its first frame, so the splash never takes
            // the app elsewhere under the test's feet.
            MyApp app;
            app.show();
            auto* page = new CgpaCalculator(htno);
            app.navigator()->push(page);
            QTRY_VERIFY_WITH_TIMEOUT(page->semesterDropdown(), 10000);
            const QString done = sgpas.last().section(' ', 0, 0);
            QVERIFY(page->semesterDropdown()->choose(done));
            QTRY_COMPARE_WITH_TIMEOUT(page->semesterKeys().size(), sgpas.size(), 10000);
            for (const QString& entry : sgpas) {
                QLineEdit* field = page->sgpaInput(entry.section(' ', 0, 0))->lineEdit();
                field->setFocus();
                // Unlike the SGPA test, this one types each character as its own key press rather
                // than setting the text, so the input handles the value as typed.
                for (QChar c : entry.section(' ', 1, 1)) QTest::keyClick(field, c.toLatin1());
                QTest::keyClick(field, Qt::Key_Return);
            }
            page->pressCalculate();
            QVERIFY2(page->isResultShown(), qPrintable(htno));
            // Both sides are text, so the stored CGPA must have two decimals: a computed 8.456
            // becomes "8.46".
            QCOMPARE(QString::number(page->cgpa(), 'f', 2), cgpa);
        }
    }

    void aSearchFindsAnotherStudent() {
        const QString other = query(
            "SELECT htno FROM public.students WHERE htno <> 245019660101 ORDER BY htno LIMIT 1");
        QCOMPARE(other.size(), 12);
        const QString name = query("SELECT name FROM public.students WHERE htno = " + other);
        MyApp app;
        app.show();
        auto* page = new SearchStudentScreen(true, demoHtno, uid_);
        app.navigator()->push(page);
        page->searchField()->setText(other);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        // The search runs on the server, so the test polls the view until it changes to Result.
        QTRY_COMPARE_WITH_TIMEOUT(page->view(), SearchStudentScreen::View::Result, 10000);
        QCOMPARE(textForm(page->result()->at("Htno")), other);
        QCOMPARE(textForm(page->result()->at("Name")), name);
    }
};

// QTEST_MAIN supplies main() and runs initTestCase and then each private slot; the .moc include is
// needed because the class is declared in this .cpp file.
QTEST_MAIN(CalculatorsJourneyTest)
#include "calculators_journey_test.moc"
