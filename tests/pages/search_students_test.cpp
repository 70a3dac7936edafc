// The student search against the fake server: the three refusals, the found record, usage
// counting, the ranks page and searches whose answers cross.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "pages/dashboard/ranks.h"
#include "pages/dashboard/search_students_result.h"
#include "pages/dashboard/semesters.h"
#include "pages/dashboard/standing_block.h"
#include "pages/dashboard/subject_card.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/pressable.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocumentFragment>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// The signed-in user's own hall ticket number. The page is built with it, and a student's usage
// count must send it back as "htno". It differs from every searched number, so the counted number
// can only come from here.
const QString ownHtno = "245019660101";
// The user id the page is built with; both usage calls must echo it as "uid".
const QString uid = "0b6e9c1e-0000-4000-8000-000000000001";

// A found record as the lookup answers it, with only "performance" left to the caller. Semester 1
// has no rank fields and no subjects. Semester 2 has all four ranks, their four counts and one
// failed subject, which the semester-card test relies on. cgparank_ycd "3" over total_students_ycd
// 60 is what the ranks page must show as "3" and "Out of 60".
Json record(const char* performance = "Passed") {
    Json answer = Json::parse(R"({
        "Htno": 245019660102, "Name": "Asha Verma", "gender": "FEMALE",
        "college_name": "Valmora Institute of Technology", "department_name": "CSE",
        "active_year": 4, "active_sem": 8, "cgpa": "8.5", "total_backlogs": "2",
        "cgparank_y": "300", "cgparank_yc": "12", "cgparank_yd": "40", "cgparank_ycd": "3",
        "total_students_y": 2400, "total_students_yc": 480, "total_students_yd": 600,
        "total_students_ycd": 60,
        "semester_data": [
            {"semester": 1, "sgpa": "8.1", "backlogs": "0", "subjects": []},
            {"semester": 2, "sgpa": "X", "backlogs": "1",
             "sgparank_y": "410", "sgparank_yc": "20", "sgparank_yd": "55", "sgparank_ycd": "7",
             "total_students_sem_y": 2310, "total_students_sem_yc": 462,
             "total_students_sem_yd": 578, "total_students_sem_ycd": 58,
             "subjects": [{"name": "Data Structures", "subcode": "CS201", "grade": "F",
                           "credits": 0, "stats": {}}]}]})");
    // Set after parsing, so one literal serves both the "Passed" and the "Failed" answers.
    answer["performance"] = performance;
    return answer;
}

// Joins the text of every label visible under root with '|', turning rich text into plain text
// first, so tests check what a user reads. contains() on the joined string also matches inside a
// label; tests that need a whole label split on '|' again.
QString plainTexts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // isVisibleTo(root) drops labels hidden inside root even while root itself is not yet on
        // screen.
        if (!label->isVisibleTo(root)) continue;
        texts << (Qt::mightBeRichText(label->text())
                      ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                      : label->text());
    }
    return texts.join('|');
}

// Builds one search page under test: the fake server's answers, a cleared preference store, the
// app shown and the page pushed onto its navigator. Each test makes its own Fixture, so server
// counts start at zero.
struct Fixture {
    FakeSupabaseServer server;
    MyApp app;
    SearchStudentScreen* page = nullptr;

    // isStudent picks which usage call the page makes, as the non-student test checks.
    explicit Fixture(bool isStudent = true) {
        // Answers by the number sent. ...102 is found and ...103 is found as "Failed". ...999 gets
        // an empty body, an unknown number. Any other number gets a 500, which the "call failed"
        // row reaches with ...500.
        server.on("POST", "/rest/v1/rpc/get_student_data", [](const RecordedRequest& request) {
            const Json htno = request.json.value("htno_input", Json());
            if (htno == Json(245019660102LL)) return FakeAnswer::json(200, record());
            if (htno == Json(245019660103LL)) return FakeAnswer::json(200, record("Failed"));
            if (htno == Json(245019660999LL)) return FakeAnswer::json(200, Json());
            return FakeAnswer::json(500, Json{{"message", "boom"}});
        });
        server.on("POST", "/rest/v1/rpc/increment_feature_usage", 200, Json());
        server.on("POST", "/rest/v1/rpc/increment_feature_usage_non_student", 200, Json());
        // Done before the page exists, so the page starts from an empty store and its client
        // already talks to this server.
        clearPreferenceStore();
        installClientFor(server);
        app.show();
        page = new SearchStudentScreen(isStudent, ownHtno, uid);
        app.navigator()->push(page);
    }

    // Clears the bars first so barMessage reads the bar this search raised, not the opening prompt
    // or an earlier one.
    void search(const QString& typed) {
        app.messageBars()->clear();
        page->searchField()->setText(typed);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
    }

    QString barMessage() {
        QTest::qWait(20);  // some bars follow the next frame
        auto* bar = qobject_cast<CustomSnackBar*>(app.messageBars()->currentContent());
        // Empty when no bar shows or the bar is not a CustomSnackBar.
        return bar ? bar->message() : QString();
    }

    int usageCounts() {
        // Both usage routes summed, so a test that expects no counting catches either one.
        return server.countTo("/rest/v1/rpc/increment_feature_usage") +
               server.countTo("/rest/v1/rpc/increment_feature_usage_non_student");
    }
};

}  // namespace

class SearchStudentsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the typed text and the chip the rejection shows. Short input is padded with X
    // to twelve places, so "12345" shows with seven X. It also gives the bar message and how many
    // lookups reach the server. Short, empty and non-digit input is refused without a call. A
    // 12-digit number is looked up, and both an empty answer and a 500 still end in the rejection.
    void refusalsShowTheInputWithoutCallingOrCounting_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("calls");
        QTest::newRow("short") << "12345"
                               << "12345XXXXXXX"
                               << "Enter a valid 12-digit Hall Ticket Number" << 0;
        QTest::newRow("empty") << ""
                               << "XXXXXXXXXXXX"
                               << "Enter a valid 12-digit Hall Ticket Number" << 0;
        QTest::newRow("not digits") << "24501966010A"
                                    << "24501966010A"
                                    << "Invalid Hall Ticket Number 24501966010A" << 0;
        QTest::newRow("unknown") << "245019660999"
                                 << "245019660999"
                                 << "Invalid Hall Ticket Number : 245019660999" << 1;
        QTest::newRow("call failed") << "245019660500"
                                     << "245019660500"
                                     << "Invalid Hall Ticket Number 245019660500" << 1;
    }

    void refusalsShowTheInputWithoutCallingOrCounting() {
        QFETCH(QString, typed);
        QFETCH(QString, chip);
        QFETCH(QString, message);
        QFETCH(int, calls);
        Fixture f;
        // The page raises its prompt bar on opening, possibly a frame later, hence QTRY.
        QTRY_VERIFY(f.app.messageBars()->currentContent());
        auto* opening = qobject_cast<CustomSnackBar*>(f.app.messageBars()->currentContent());
        QCOMPARE(opening->title(), QString("Enter"));
        QCOMPARE(opening->message(), QString("A valid 12-digit Hall Ticket Number"));
        QCOMPARE(f.page->view(), SearchStudentScreen::View::Prompt);

        f.search(typed);
        QTRY_COMPARE(f.page->view(), SearchStudentScreen::View::Rejection);
        // rejectedInput keeps exactly what was typed, the empty string included, not the padded
        // chip.
        QCOMPARE(f.page->rejectedInput(), std::optional(typed));
        QCOMPARE(f.barMessage(), message);
        QVERIFY2(plainTexts(f.page).contains(chip), qPrintable(plainTexts(f.page)));
        QVERIFY(plainTexts(f.page).contains("Hall Ticket Number is invalid!"));
        // Drawn in two colours, spoken whole: the number with its padding.
        auto* rejected = f.page->findChild<QLabel*>("rejectedText");
        QVERIFY(rejected);
        QCOMPARE(rejected->accessibleName(), chip);
        // The call count proves the first three refusals never reach the network.
        QCOMPARE(f.server.countTo("/rest/v1/rpc/get_student_data"), calls);
        // Gives a usage call sent after the rejection time to be recorded before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(f.usageCounts(), 0);
        ZENMARK_VERIFY_ACCESSIBLE(f.page);
    }

    // The empty field's hint is painted in the muted text colour, not in the typed text's green.
    void theHintIsMuted() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.app));
        QLineEdit* field = f.page->searchField();
        // Grabs the field's rectangle from the window, so everything painted there, the
        // placeholder included, is sampled.
        const QImage shot =
            f.app.grab(QRect(field->mapTo(&f.app, QPoint()), field->size())).toImage();
        const QColor muted = color(Palette::textMuted);
        int hint = 0;
        int green = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel is green when its green channel beats red by more than 60. It is muted
                // when its summed channel distance to textMuted is under 30, so a pixel off by 10
                // in each channel, 30 in all, is not counted.
                if (c.green() > c.red() + 60) ++green;
                if (qAbs(c.red() - muted.red()) + qAbs(c.green() - muted.green()) +
                        qAbs(c.blue() - muted.blue()) <
                    30)
                    ++hint;
            }
        }
        // More than 20 muted pixels shows the hint is drawn; no green pixel shows the typed-text
        // colour is absent.
        QVERIFY2(hint > 20 && green == 0,
                 qPrintable(QString("%1 muted, %2 green").arg(hint).arg(green)));
    }

    void theFieldTakesTwelveCharacters() {
        Fixture f;
        // Sixteen characters typed; the field keeps the first twelve.
        QTest::keyClicks(f.page->searchField(), "2450196601019999");
        QCOMPARE(f.page->searchField()->text(), QString("245019660101"));
    }

    void aFoundRecordShowsItsSummaryAndCountsOnce() {
        Fixture f;
        f.search("245019660102");
        QTRY_COMPARE(f.page->view(), SearchStudentScreen::View::Result);
        // The lookup must send the number as a JSON integer, not a string; it exceeds 32 bits,
        // hence long long.
        const Json params = f.server.requestsTo("/rest/v1/rpc/get_student_data").first().json;
        QVERIFY(params.at("htno_input").is_number_integer());
        QCOMPARE(params.at("htno_input").get<long long>(), 245019660102LL);
        // Counting follows the found answer, hence QTRY. The student variant carries the
        // searcher's own number, not the searched one.
        QTRY_COMPARE(f.usageCounts(), 1);
        QCOMPARE_JSON(f.server.requestsTo("/rest/v1/rpc/increment_feature_usage").first().json,
                      Json({{"htno", "245019660101"},
                            {"uid", toStdString(uid)},
                            {"feature_column", "search_htno"}}));

        const QString texts = plainTexts(f.page);
        for (const QString& shown :
             {"Asha Verma", "Valmora Institute of Technology", "CSE : 2019 - 2023",
              "4th Year/ 8th Semester", "245019660102", "Passed", "  8.5  ", "CGPA"}) {
            QVERIFY2(texts.contains(shown), qPrintable(shown + " in " + texts));
        }
        QCOMPARE(f.page->semesterCards().size(), 2);
        ZENMARK_VERIFY_ACCESSIBLE(f.page);

        // The tile opens the ranks page here; the failed-student test shows it stays put when a
        // rank is missing.
        f.page->rankTile()->click();
        auto* ranks = qobject_cast<Ranks*>(f.app.navigator()->currentPage());
        QVERIFY(ranks);
        QCOMPARE(ranks->rankMap().clgDep, QString("3"));
        QCOMPARE(ranks->rankMap().yearTot, QString("2400"));
        const QString rankTexts = plainTexts(ranks);
        // 3 of 60 is 5% and 300 of 2400 is 12.5%, which the page must show as "Top 13%".
        for (const QString& shown : {"College", "Valmora University", "CSE", "3", "Out of 60",
                                     "Top 5%", "VU", "300", "Out of 2400", "Top 13%"}) {
            // Split on '|' so "3" must be a whole label, not the digit inside "300".
            QVERIFY2(rankTexts.split('|').contains(shown), qPrintable(shown + " in " + rankTexts));
        }
        ZENMARK_VERIFY_ACCESSIBLE(ranks);
    }

    void aSemesterCardOpensThatSemesterOfTheSearchedStudent() {
        Fixture f;
        f.search("245019660102");
        QTRY_COMPARE(f.page->semesterCards().size(), 2);
        // Index 1 is semester 2, the one with ranks and a subject.
        f.page->semesterCards().at(1)->click();
        auto* semester = qobject_cast<Semesters*>(f.app.navigator()->currentPage());
        QVERIFY(semester);
        QCOMPARE(semester->accessibleName(), QString("Semester 2"));
        ZENMARK_VERIFY_ACCESSIBLE(semester);
        // The semester's own ranks over the semester's own counts.
        auto* block = semester->findChild<StandingBlock*>();
        QVERIFY(block);
        const QString rankTexts = plainTexts(block);
        // Semester 2's ranks over its own counts: 7 of 58, 20 of 462 and 410 of 2310.
        for (const QString& shown : {"7", "Out of 58", "20", "Out of 462", "410", "Out of 2310"}) {
            QVERIFY2(rankTexts.split('|').contains(shown), qPrintable(shown + " in " + rankTexts));
        }
        QCOMPARE(semester->findChildren<SubjectCard*>().size(), 1);

        // Back on the search, the first semester opens without a standing block.
        f.app.navigator()->pop();
        // The pop may settle after the call returns, hence QTRY.
        QTRY_COMPARE(f.app.navigator()->currentPage(), f.page);
        f.page->semesterCards().at(0)->click();
        semester = qobject_cast<Semesters*>(f.app.navigator()->currentPage());
        QVERIFY(semester);
        QCOMPARE(semester->accessibleName(), QString("Semester 1"));
        // Semester 1 carries no rank fields, so it gets no block.
        QVERIFY(!semester->findChild<StandingBlock*>());
    }

    void aFailedStudentShowsBacklogsAndRanksNeedAllFour() {
        // false builds the page for a user who is not a student.
        Fixture f(false);
        Json withoutRank = record("Failed");
        // One of the four CGPA ranks removed, so the rank tile must not open the ranks page.
        withoutRank.erase("cgparank_yd");
        // Replaces the fixture's handler: any number now gets this record.
        f.server.on("POST", "/rest/v1/rpc/get_student_data", 200, withoutRank);
        f.search("245019660103");
        QTRY_COMPARE(f.page->view(), SearchStudentScreen::View::Result);
        const QString texts = plainTexts(f.page);
        QVERIFY(texts.contains("Failed"));
        QVERIFY(texts.contains("Backlogs"));
        // total_backlogs "2", matched as a whole label.
        QVERIFY(texts.split('|').contains("2"));
        f.page->rankTile()->click();
        // Still on the search page: the ranks page needs all four ranks.
        QCOMPARE(f.app.navigator()->currentPage(), f.page);

        // A non-student's search counts without a hall ticket number.
        QTRY_COMPARE(f.usageCounts(), 1);
        QCOMPARE_JSON(
            f.server.requestsTo("/rest/v1/rpc/increment_feature_usage_non_student").first().json,
            Json({{"uid", toStdString(uid)}, {"feature_column", "search_htno"}}));
    }

    void aFailedSearchAfterAFoundOneDropsTheResult() {
        Fixture f;
        f.search("245019660102");
        QTRY_COMPARE(f.page->view(), SearchStudentScreen::View::Result);
        f.search("245019660999");
        QTRY_COMPARE(f.page->view(), SearchStudentScreen::View::Rejection);
        // The earlier result and its semester cards are cleared, not left under the rejection.
        QVERIFY(!f.page->result());
        QVERIFY(f.page->semesterCards().isEmpty());
    }

    void onlyTheLatestSearchIsShownAndCounted() {
        Fixture f;
        f.server.on("POST", "/rest/v1/rpc/get_student_data", [](const RecordedRequest& request) {
            const Json htno = request.json.value("htno_input", Json());
            // The found answer is delayed 400 ms while the unknown one comes at once, so the
            // answers arrive in reverse order.
            if (htno == Json(245019660102LL)) return FakeAnswer::json(200, record()).after(400);
            return FakeAnswer::json(200, Json());
        });
        f.search("245019660102");
        f.search("245019660999");
        QTRY_COMPARE(f.page->view(), SearchStudentScreen::View::Rejection);
        // 600 ms outlasts the delay. The late found answer has arrived by now, and it must neither
        // replace the rejection nor count.
        QTest::qWait(600);
        QCOMPARE(f.page->view(), SearchStudentScreen::View::Rejection);
        QCOMPARE(f.usageCounts(), 0);

        // A refusal before the answer arrives also drops it.
        f.search("245019660102");
        // "123" is refused locally while the found answer is still pending.
        f.search("123");
        QTest::qWait(600);
        // After the delayed answer lands, the page still shows the refusal of "123".
        QCOMPARE(f.page->rejectedInput(), std::optional<QString>("123"));
        QCOMPARE(f.usageCounts(), 0);
    }
};

// Creates the application and runs each private slot, feeding the rows of a _data slot to its
// test.
QTEST_MAIN(SearchStudentsTest)
#include "search_students_test.moc"
