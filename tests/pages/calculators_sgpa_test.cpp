// The SGPA calculator against the fake server: its calls, the grade inputs, removing subjects
// and answers that arrive out of order.
#include "calculators_test_support.h"

#include "app/navigator.h"
#include "pages/calculators/sgpa_calculator.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/single_number_input.h"
#include "widgets/inputs/swipe_to_remove.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

const QString htno = "245019660101";

// Subjects per semester, in an order that is not alphabetical.
Json subjectsOf(int semester) {
    // Each semester has its own subject list, so a test can tell from the rows which request's
    // answer was shown. Any semester other than 2 or 3, including the 0 used when the number is
    // missing, gets the Physics and Chemistry list.
    if (semester == 3) return Json::parse(R"({"Signals":3,"Algebra":3,"Lab":1})");
    if (semester == 2) return Json::parse(R"({"Mechanics":4,"Drawing":2})");
    return Json::parse(R"({"Physics":3,"Chemistry":5})");
}

// Builds the app with the SGPA page already pushed and the fake server answering both calls the
// page makes. Each test makes its own Fixture, so no server, window or stored preference carries
// over from one test to the next.
struct Fixture {
    // The server is declared before the app, so C++ destroys the app first and the server is still
    // alive while the window is torn down.
    FakeSupabaseServer server;
    MyApp app;
    SgpaCalculator* page = nullptr;

    // `count` is what the semester count call answers. The default of 5 makes the dropdown offer
    // semesters 1 to 5. The failure rows pass other values here.
    explicit Fixture(Json count = 5) {
        server.on("POST", "/rest/v1/rpc/semester_done_count", 200, count);
        server.on(
            "POST", "/rest/v1/rpc/get_subjects_by_semester", [](const RecordedRequest& request) {
                // The answer is chosen from the request body, so each dropdown choice gets its own
                // semester's list.
                return FakeAnswer::json(200, subjectsOf(request.json.value("semester_number", 0)));
            });
        // Clears the store before the app starts, so the page reads no preferences left by an
        // earlier test.
        clearPreferenceStore();
        installClientFor(server);
        app.show();
        page = new SgpaCalculator(htno);
        app.navigator()->push(page);
    }

    // Waits for the dropdown, picks `value`, and waits until the shown subjects equal `expected`,
    // in that order. It then clears the message bars, so later checks of `currentBar` only see
    // bars raised after the choice.
    void chooseSemester(const QString& value, const QStringList& expected) {
        QTRY_VERIFY(page->semesterDropdown());
        page->semesterDropdown()->choose(value);
        QTRY_COMPARE(page->subjects(), expected);
        app.messageBars()->clear();
    }
};

}  // namespace

class SgpaCalculatorTest : public QObject {
    Q_OBJECT

  private slots:
    void offersTheCompletedSemestersAndLoadsSubjectsInServerOrder() {
        Fixture f;
        QTRY_VERIFY(f.page->semesterDropdown());
        // The expected branch code is the five characters of `htno` that follow its first four.
        const Json count = f.server.requestsTo("/rest/v1/rpc/semester_done_count").first().json;
        QCOMPARE_JSON(count, Json({{"branch_code_input", "19660"}}));
        // The count of 5 becomes the choices 1 through 5. The dropdown starts with no text until
        // the user picks.
        QCOMPARE(f.page->semesters(), std::vector<int>({1, 2, 3, 4, 5}));
        QCOMPARE(f.page->semesterDropdown()->text(), QString());
        CustomSnackBar* opening = currentBar(f.app);
        QVERIFY(opening);
        QCOMPARE(opening->title(), QString("Select!"));
        QCOMPARE(opening->message(), QString("Semester to compute SGPA"));

        // The rows keep the server's key order (Signals, Algebra, Lab) and are not sorted.
        f.chooseSemester("3", {"Signals", "Algebra", "Lab"});
        const Json params =
            f.server.requestsTo("/rest/v1/rpc/get_subjects_by_semester").last().json;
        // The dropdown choice is the text "3", but the request must carry it as a JSON integer.
        QVERIFY(params.at("semester_number").is_number_integer());
        QCOMPARE_JSON(params, Json({{"semester_number", 3}, {"branch_code_param", "19660"}}));
        ZENMARK_VERIFY_ACCESSIBLE(f.page);
    }

    // Three answers that give no usable count: zero, a number sent as a string, and null.
    void aFailedOrOddCountKeepsTheLoadingBar_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("zero") << "0";
        QTest::newRow("text") << R"("5")";
        QTest::newRow("null") << "null";
    }

    void aFailedOrOddCountKeepsTheLoadingBar() {
        QFETCH(QString, answer);
        Fixture f(Json::parse(toStdString(answer)));
        QVERIFY(f.server.waitForRequestsTo("/rest/v1/rpc/semester_done_count", 1));
        // Leaves time for the answer to be handled, so the checks below see the page after it
        // reacted, not before.
        QTest::qWait(100);
        QVERIFY(!f.page->semesterDropdown());
        QVERIFY(f.page->semesters().empty());
    }

    void calculatesFromTypedGradesAndWarnsWhenOneIsMissing() {
        Fixture f;
        f.chooseSemester("3", {"Signals", "Algebra", "Lab"});
        typeAndSubmit(f.page->gradeInput("Signals")->lineEdit(), "8");
        typeAndSubmit(f.page->gradeInput("Algebra")->lineEdit(), "9");
        f.page->pressCalculate();
        // Lab has no grade yet, so the calculation is refused and no gauge is shown.
        QVERIFY(!f.page->isGaugeShown());
        QCOMPARE(currentBar(f.app)->message(), QString("Provide valid grades for each subject."));

        typeAndSubmit(f.page->gradeInput("Lab")->lineEdit(), "7");
        f.app.messageBars()->clear();
        f.page->pressCalculate();
        // Credits 3, 3 and 1 with grades 8, 9 and 7 give (24 + 27 + 7) / 7 = 58 / 7 ≈ 8.2857,
        // which is shown rounded to 8.29.
        QCOMPARE(f.page->sgpa(), 8.29);
        QVERIFY(f.page->isGaugeShown());
        QCOMPARE(f.page->gauge()->data().gpaValue, 8.29);
        QCOMPARE(f.page->gauge()->data().gaugeLabel, QString("SGPA"));
        QCOMPARE(currentBar(f.app)->title(), QString("Success!"));
        QCOMPARE(currentBar(f.app)->message(), QString("SGPA Computed successfully"));

        // Clearing a field forgets its grade; a new semester keeps the gauge until the next
        // calculation, which then finds no grades.
        f.page->gradeInput("Lab")->lineEdit()->clear();
        // Emptying the field removes its entry from the grade points at once, without pressing
        // Enter.
        QVERIFY(!f.page->gradePoints().contains("Lab"));
        f.chooseSemester("2", {"Mechanics", "Drawing"});
        QVERIFY(f.page->isGaugeShown());
        // Switching semester drops every stored grade but leaves the previous gauge on screen.
        QVERIFY(f.page->gradePoints().isEmpty());
        f.page->pressCalculate();
        // With no grades at all, the result is 0, the gauge hides and the bar is a warning.
        QCOMPARE(f.page->sgpa(), 0.0);
        QVERIFY(!f.page->isGaugeShown());
        QCOMPARE(currentBar(f.app)->title(), QString("Warning!"));
    }

    // A row per subject: a list no semester has is refused like a failed answer, and the
    // window keeps answering meanwhile.
    void aSubjectListNoSemesterHasIsRefused() {
        Fixture f;
        f.chooseSemester("1", {"Physics", "Chemistry"});
        Json many = Json::object();
        for (int i = 0; i < 101; ++i) many["Subject " + std::to_string(i)] = 3;
        f.server.on("POST", "/rest/v1/rpc/get_subjects_by_semester", 200, many);
        f.page->semesterDropdown()->choose("2");
        QVERIFY(f.server.waitForRequestsTo("/rest/v1/rpc/get_subjects_by_semester", 2));
        // After the second request has gone out, this gives the refused answer time to arrive. The
        // old rows must still be there afterwards.
        QTest::qWait(150);
        QCOMPARE(f.page->subjects(), QStringList({"Physics", "Chemistry"}));

        many.erase("Subject 100");
        f.server.on("POST", "/rest/v1/rpc/get_subjects_by_semester", 200, many);
        f.page->semesterDropdown()->choose("3");
        QTRY_COMPARE(f.page->subjects().size(), 100);
    }

    void creditsThatAreNotNumbersShowTheFailure() {
        Fixture f;
        // Overrides the fixture's handler, so every semester answers with a credit that is text,
        // not a number.
        f.server.on("POST", "/rest/v1/rpc/get_subjects_by_semester", 200,
                    Json::parse(R"({"Physics":"three"})"));
        f.chooseSemester("1", {"Physics"});
        typeAndSubmit(f.page->gradeInput("Physics")->lineEdit(), "9");
        f.page->pressCalculate();
        // The non-numeric credit surfaces only at calculation time, as an error that names the
        // subject. The result stays at 0.
        QCOMPARE(currentBar(f.app)->title(), QString("Error!"));
        QVERIFY(currentBar(f.app)->message().contains("Physics"));
        QCOMPARE(f.page->sgpa(), 0.0);
    }

    void anInvalidGradeOpensOneAlert_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byFocusLoss");
        // 11 lies above the allowed range and 4 below it. The third row submits by moving the
        // focus instead of pressing Enter.
        QTest::newRow("11 then Enter") << "11" << false;
        QTest::newRow("4 then Enter") << "4" << false;
        QTest::newRow("4 then focus moves on") << "4" << true;
    }

    void anInvalidGradeOpensOneAlert() {
        QFETCH(QString, typed);
        QFETCH(bool, byFocusLoss);
        Fixture f;
        // The focus steps below need an active window, or `hasFocus` would never become true.
        QVERIFY(QTest::qWaitForWindowActive(&f.app));
        f.chooseSemester("1", {"Physics", "Chemistry"});
        // Stores a valid 9 first, so the check at the end shows that the rejected entry also
        // removes the earlier grade.
        typeAndSubmit(f.page->gradeInput("Physics")->lineEdit(), "9");
        QLineEdit* edit = f.page->gradeInput("Physics")->lineEdit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(typed);
        if (byFocusLoss) {
            f.page->gradeInput("Chemistry")->lineEdit()->setFocus();
        } else {
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QTest::qWait(50);  // the alert took the focus: that must not check the text again
        // Exactly one overlay layer, so submitting once must not stack a second alert, whether it
        // was submitted by Enter or by focus loss.
        QCOMPARE(f.app.overlays()->layerCount(), 1);
        QCOMPARE(topAlert(f.app)->title(), QString("Invalid Input"));
        QCOMPARE(topAlert(f.app)->messageText(), QString("Enter a number between 5 and 10"));

        pressAction(f.app, "OK");
        QTRY_VERIFY(f.app.overlays()->isEmpty());
        QTest::qWait(50);
        // Waits again after the alert closes, so a second alert raised by the focus coming back
        // would be caught here.
        QCOMPARE(f.app.overlays()->layerCount(), 0);
        QCOMPARE(edit->text(), QString());
        QVERIFY(!f.page->gradePoints().contains("Physics"));  // the emptied field counts no more
        QCOMPARE(f.app.navigator()->currentPage(), f.page);
    }

    void gradesAreDigitsOnly() {
        // The callback does nothing; this only checks what the field lets through, with no page or
        // server involved.
        SingleNumberInput input([](int) {});
        QTest::keyClicks(input.lineEdit(), "a9.57");
        // The letter and the dot are dropped, and of the digits 9, 5 and 7 only the first two are
        // kept.
        QCOMPARE(input.text(), QString("95"));
    }

    void removingSubjectsAsksFirstAndKeepsTheLastRow() {
        Fixture f;
        f.chooseSemester("3", {"Signals", "Algebra", "Lab"});
        typeAndSubmit(f.page->gradeInput("Signals")->lineEdit(), "8");
        typeAndSubmit(f.page->gradeInput("Lab")->lineEdit(), "10");

        // A short drag springs back without asking; a long one asks.
        SwipeToRemove* algebra = f.page->subjectRow("Algebra");
        // A 30-pixel drag stays short of the distance that asks, so the row springs back and no
        // overlay opens.
        drag(algebra, algebra->width() - 10, algebra->width() - 40);
        QVERIFY(f.app.overlays()->isEmpty());
        // Dragging almost the full width opens the confirmation alert.
        drag(algebra, algebra->width() - 10, 10);
        QCOMPARE(topAlert(f.app)->title(), QString("Remove Subject"));
        QCOMPARE(topAlert(f.app)->messageText(),
                 QString("Are you sure you want to remove Algebra"));
        pressAction(f.app, "Cancel");
        // Cancel slides the row back to its resting offset and keeps all three subjects.
        QTRY_COMPARE(algebra->offset(), 0.0);
        QCOMPARE(f.page->subjects().size(), 3);

        // The Delete key asks too; "Remove" takes the subject out of the calculation.
        QTest::keyClick(algebra, Qt::Key_Delete);
        pressAction(f.app, "Remove");
        QCOMPARE(f.page->subjects(), QStringList({"Signals", "Lab"}));
        // The title here is "Success" with no exclamation mark, unlike the calculation bar.
        QCOMPARE(currentBar(f.app)->title(), QString("Success"));
        QCOMPARE(currentBar(f.app)->message(), QString("Removed : Algebra"));
        f.page->pressCalculate();
        QCOMPARE(f.page->sgpa(), 8.5);  // (3·8 + 1·10) / 4

        QTest::keyClick(f.page->subjectRow("Lab"), Qt::Key_Delete);
        pressAction(f.app, "Remove");
        SwipeToRemove* last = f.page->subjectRow("Signals");
        // With one subject left, the row stops being removable. Neither the Delete key nor a full
        // drag opens an alert.
        QVERIFY(!last->isRemovable());
        QTest::keyClick(last, Qt::Key_Delete);
        drag(last, last->width() - 10, 10);
        QVERIFY(f.app.overlays()->isEmpty());
        QCOMPARE(f.page->subjects(), QStringList({"Signals"}));
    }

    void onlyTheLatestSemesterChoiceIsShown() {
        Fixture f;
        f.server.on(
            "POST", "/rest/v1/rpc/get_subjects_by_semester", [](const RecordedRequest& request) {
                const int semester = request.json.value("semester_number", 0);
                // The first choice answers last.
                return FakeAnswer::json(200, subjectsOf(semester)).after(semester == 1 ? 400 : 0);
            });
        QTRY_VERIFY(f.page->semesterDropdown());
        f.page->semesterDropdown()->choose("1");
        f.page->semesterDropdown()->choose("2");
        QTRY_COMPARE(f.page->subjects(), QStringList({"Mechanics", "Drawing"}));
        // Waits past the 400 ms delay, so the late answer for semester 1 has arrived. It must not
        // replace the newer list.
        QTest::qWait(600);
        QCOMPARE(f.page->subjects(), QStringList({"Mechanics", "Drawing"}));
    }
};

QTEST_MAIN(SgpaCalculatorTest)
#include "calculators_sgpa_test.moc"
