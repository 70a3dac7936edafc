// The CGPA calculator against the fake server: its calls, lateral-entry presets, the decimal
// input, removing semesters and answers that arrive out of order.
#include "calculators_test_support.h"

#include "app/navigator.h"
#include "pages/calculators/calculator_parts.h"
#include "pages/calculators/cgpa_calculator.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/single_decimal_number_input.h"
#include "widgets/inputs/swipe_to_remove.h"
#include "widgets/outlined_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Credits keyed by semester number as a string, from "1" up to done, capped at 8. For done 6 this
// gives 20+22+24+21+23+20 = 130 credits; for done 0 or less it gives an empty object.
Json creditsFor(int done) {
    Json credits = Json::object();
    const int perSemester[] = {20, 22, 24, 21, 23, 20, 22, 18};
    for (int s = 1; s <= done && s <= 8; ++s) credits[std::to_string(s)] = perSemester[s - 1];
    return credits;
}

// Each test builds its own fake server, app and page. The handlers are registered before the
// client is installed, so the page's first requests are answered.
struct Fixture {
    FakeSupabaseServer server;
    MyApp app;
    CgpaCalculator* page = nullptr;

    // Defaults to a regular hall ticket and six completed semesters. The credits handler reads
    // semesters_done as a string, so a missing field counts as 0.
    explicit Fixture(const QString& htno = "245019660101", int completed = 6) {
        server.on("POST", "/rest/v1/rpc/semester_done_count", 200, completed);
        server.on("POST", "/rest/v1/rpc/fetch_sem_credits", [](const RecordedRequest& request) {
            const int done =
                QString::fromStdString(request.json.value("semesters_done", "0")).toInt();
            return FakeAnswer::json(200, creditsFor(done));
        });
        // The preference store is cleared before the page exists, so stored state from another
        // test cannot affect it.
        clearPreferenceStore();
        installClientFor(server);
        app.show();
        page = new CgpaCalculator(htno);
        app.navigator()->push(page);
    }

    // Picks a count, waits until the semester rows match keys, then clears the message bars so
    // later currentBar checks see only new messages.
    void choose(const QString& done, const QStringList& keys) {
        QTRY_VERIFY(page->semesterDropdown());
        page->semesterDropdown()->choose(done);
        QTRY_COMPARE(page->semesterKeys(), keys);
        app.messageBars()->clear();
    }
};

}  // namespace

class CgpaCalculatorTest : public QObject {
    Q_OBJECT

  private slots:
    void asksForTheCreditsOfTheChosenNumberOfSemesters() {
        Fixture f;
        QTRY_VERIFY(f.page->semesterDropdown());
        QCOMPARE(currentBar(f.app)->message(), QString("How many semesters completed?"));
        f.choose("6", {"1", "2", "3", "4", "5", "6"});
        const Json params = f.server.requestsTo("/rest/v1/rpc/fetch_sem_credits").last().json;
        // The branch code "19660" appears inside the hall ticket "245019660101", and
        // semesters_done is sent as a string, not a number.
        QCOMPARE_JSON(params, Json({{"branch_code_param", "19660"}, {"semesters_done", "6"}}));
        // No SGPA is stored until the user enters one.
        QCOMPARE(f.page->sgpas()->dump(), std::string("{}"));
        ZENMARK_VERIFY_ACCESSIBLE(f.page);
    }

    // The official CGPA of a lateral-entry student covers semester 3 on: the first year
    // neither shows nor counts, whatever credits the server lists for it.
    void lateralEntryStudentsCountFromTheThirdSemester() {
        // This hall ticket gets the lateral-entry note. With six semesters done, only semesters 3
        // to 6 are offered.
        Fixture f("245019660305");
        QTRY_COMPARE(f.page->semesters(), std::vector<int>({3, 4, 5, 6}));
        QVERIFY(f.page->lateralNote() && f.page->lateralNote()->isVisible());
        // Choosing 4 keeps only semesters 3 and 4, even though creditsFor(4) also returns credits
        // for 1 and 2.
        f.choose("4", {"3", "4"});
        QCOMPARE(f.page->credits()->dump(), Json::parse(R"({"3":24,"4":21})").dump());
        QVERIFY(!f.page->sgpaInput("1") && !f.page->sgpaInput("2"));
        f.page->pressCalculate();
        QCOMPARE(currentBar(f.app)->message(), QString("Provide valid SGPAs"));  // no presets

        typeAndSubmit(f.page->sgpaInput("3")->lineEdit(), "9.5");
        typeAndSubmit(f.page->sgpaInput("4")->lineEdit(), "9.2");
        f.page->pressCalculate();
        QCOMPARE(f.page->cgpa(), 9.36);  // (24·9.5 + 21·9.2) / 45 = 9.36
        QCOMPARE_JSON(*f.page->sgpas(), Json::parse(R"({"3":9.5,"4":9.2})"));
    }

    // With only two semesters done, a lateral-entry student has nothing to enter. After the count
    // request the loading bar hides and no dropdown is built.
    void aLateralEntryBatchBeforeItsThirdSemesterHasNothingToCompute() {
        Fixture f("245019660305", 2);
        QVERIFY(f.server.waitForRequestsTo("/rest/v1/rpc/semester_done_count", 1));
        QTRY_VERIFY(f.page->lateralNote()->isVisible());
        QTRY_VERIFY(!f.page->findChild<LoadingBar*>()->isVisible());
        QVERIFY(!f.page->semesterDropdown());
        QVERIFY(f.page->semesters().empty());
    }

    void calculatesShowsTheResultAndKeepsItOnAWarning() {
        Fixture f;
        f.choose("3", {"1", "2", "3"});
        typeAndSubmit(f.page->sgpaInput("1")->lineEdit(), "8.5");
        typeAndSubmit(f.page->sgpaInput("2")->lineEdit(), "7.75");
        f.page->pressCalculate();
        // Semester 3 is still empty, so the calculation is refused and no result appears.
        QCOMPARE(currentBar(f.app)->message(), QString("Provide valid SGPAs"));
        QVERIFY(!f.page->isResultShown());

        typeAndSubmit(f.page->sgpaInput("3")->lineEdit(), "9.1");
        f.app.messageBars()->clear();
        f.page->pressCalculate();
        // (20·8.5 + 22·7.75 + 24·9.1) / 66 = 558.9 / 66 = 8.468…, shown as 8.47.
        QCOMPARE(f.page->cgpa(), 8.47);
        QVERIFY(f.page->isResultShown());
        QCOMPARE(f.page->gauge()->data().gpaValue, 8.47);
        QCOMPARE(f.page->gauge()->data().gaugeLabel, QString("CGPA"));
        QCOMPARE_JSON(f.page->trendChart()->data().semesterSgpa,
                      Json::parse(R"({"1":8.5,"2":7.75,"3":9.1})"));
        QCOMPARE(f.page->trendChart()->data().currentCgpa, 8.47);
        // This calculator passes no pass/fail value to the trend chart.
        QVERIFY(!f.page->trendChart()->data().hasPassed.has_value());
        QCOMPARE(currentBar(f.app)->title(), QString("Success!"));
        QCOMPARE(currentBar(f.app)->message(), QString("CGPA Computed successfully"));

        // Removing a semester asks first and counts only the remaining ones.
        f.app.messageBars()->clear();
        // Delete on a semester row opens a confirmation first. Nothing is removed until "Remove"
        // is pressed.
        QTest::keyClick(f.page->semesterRow("2"), Qt::Key_Delete);
        QCOMPARE(topAlert(f.app)->title(), QString("Remove Semester"));
        QCOMPARE(topAlert(f.app)->messageText(),
                 QString("Are you sure you want to remove Semester 2"));
        pressAction(f.app, "Remove");
        QCOMPARE(currentBar(f.app)->message(), QString("Semester 2 removed"));
        QCOMPARE(f.page->semesterKeys(), QStringList({"1", "3"}));
        f.page->pressCalculate();
        QCOMPARE(f.page->cgpa(), 8.83);  // (20·8.5 + 24·9.1) / 44 = 8.8272…

        // A new number of semesters clears everything at once.
        f.page->semesterDropdown()->choose("2");
        // The reset of the result, the CGPA and the rows happens at once, before the new credits
        // arrive. The two rows come back only with the new reply, hence the QTRY.
        QVERIFY(!f.page->isResultShown());
        QCOMPARE(f.page->cgpa(), 0.0);
        QVERIFY(f.page->semesterKeys().isEmpty());
        QTRY_COMPARE(f.page->semesterKeys(), QStringList({"1", "2"}));
    }

    // The target planner under the result: typed targets answer at once, from the credits of
    // all eight semesters, asked for once.
    void targetPlannerSaysWhatTheRemainingSemestersNeed() {
        Fixture f;  // 6 semesters done: 130 credits; semesters 7 and 8 carry 22 and 18
        f.choose("6", {"1", "2", "3", "4", "5", "6"});
        for (const QString& key : f.page->semesterKeys())
            typeAndSubmit(f.page->sgpaInput(key)->lineEdit(), "8");
        f.page->pressCalculate();
        // All SGPAs are 8, so the earned points are 130·8 = 1040. The cases below use this figure.
        QCOMPARE(f.page->cgpa(), 8.0);
        QVERIFY(f.page->targetField()->isVisibleTo(f.page));
        QLineEdit* target = f.page->targetField()->lineEdit();
        QCOMPARE(target->accessibleName(), QString("Target CGPA"));

        // Each case types a target and waits for the answer text. Semesters 7 and 8 add 40
        // credits, for 170 in total.
        const struct {
            const char* typed;
            const char* answer;
        } cases[] = {
            // 8.2 × 170 − 1040 = 354; / 40 = 8.85.
            {"8.2", "You need an average SGPA of 8.85 over semesters 7 and 8"},
            // 8.5 × 170 − 1040 = 405; / 40 = 10.125, a tie that rounds up.
            {"8.5", "Not reachable: it would need 10.13"},
            {"8", "Already reached"},
            {"11", "Type a target CGPA from 0 to 10."},
        };
        for (const auto& c : cases) {
            // Clearing before each case keeps the previous target from joining the new keys.
            target->clear();
            QTest::keyClicks(target, c.typed);
            QTRY_COMPARE(f.page->targetAnswer()->text(), QString(c.answer));
        }
        // The target note stays hidden through every case.
        QVERIFY(f.page->targetNote()->isHidden());
        const auto asked = f.server.requestsTo("/rest/v1/rpc/fetch_sem_credits");
        // One credits request for the six chosen semesters and one for all eight. The planner asks
        // once, however many targets are typed.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(QString::fromStdString(asked.last().json["semesters_done"]), QString("8"));
        ZENMARK_VERIFY_ACCESSIBLE(f.page);
    }

    void theDecimalInputEmptiesOnABadEditAndAlertsOnce() {
        Fixture f;
        f.choose("2", {"1", "2"});
        QLineEdit* edit = f.page->sgpaInput("1")->lineEdit();
        QTest::keyClicks(edit, "9.55");
        QCOMPARE(edit->text(), QString("9.55"));
        // A third decimal empties the whole field rather than being ignored, and so does a
        // non-digit after the point.
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->text(), QString());
        QTest::keyClicks(edit, "9.x");
        QCOMPARE(edit->text(), QString());

        // 10.5 passes the character rules but is out of range, so submitting it raises an alert.
        // The short wait gives a second alert time to appear; only one layer may exist.
        typeAndSubmit(edit, "10.5");
        QTest::qWait(50);
        QCOMPARE(f.app.overlays()->layerCount(), 1);
        QCOMPARE(topAlert(f.app)->messageText(),
                 QString("Enter a number between 5 and 10 (up to 2 decimal places)."));
        pressAction(f.app, "OK");
        QTRY_VERIFY(f.app.overlays()->isEmpty());
        // After OK the field is empty and semester 1 has no stored SGPA.
        QCOMPARE(edit->text(), QString());
        QVERIFY(!f.page->sgpas()->contains("1"));

        // A trailing point is accepted as 10, stored as a floating-point number rather than an
        // integer.
        typeAndSubmit(edit, "10.");
        QCOMPARE(f.page->sgpas()->at("1").get<double>(), 10.0);
        QVERIFY(f.page->sgpas()->at("1").is_number_float());
    }

    // The replaced handler delays the reply for 6 semesters by 400 ms, so it lands after the reply
    // for 2. Waiting 600 ms lets the stale reply arrive, and the rows must still show the latest
    // choice.
    void onlyTheLatestNumberOfSemestersIsShown() {
        Fixture f;
        f.server.on("POST", "/rest/v1/rpc/fetch_sem_credits", [](const RecordedRequest& request) {
            const int done =
                QString::fromStdString(request.json.value("semesters_done", "0")).toInt();
            return FakeAnswer::json(200, creditsFor(done)).after(done == 6 ? 400 : 0);
        });
        QTRY_VERIFY(f.page->semesterDropdown());
        f.page->semesterDropdown()->choose("6");
        f.page->semesterDropdown()->choose("2");
        QTRY_COMPARE(f.page->semesterKeys(), QStringList({"1", "2"}));
        QTest::qWait(600);
        QCOMPARE(f.page->semesterKeys(), QStringList({"1", "2"}));
    }
};

QTEST_MAIN(CgpaCalculatorTest)
#include "calculators_cgpa_test.moc"
