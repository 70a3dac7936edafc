// The student ranking against the fake server.
#include "config/theme/theme.h"
#include "core/preference_store.h"
#include "pages/rankings/students_rankings.h"
#include "ranking_page_harness.h"
#include "rankings_table_texts.h"
#include "widgets/charts/pie_chart_sample2.h"
#include "widgets/circular_progress.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/student_table.h"
#include "widgets/ranking/switch_button.h"
#include "widgets/tables/table_search_field.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QTableView>

using namespace zenmark;
using namespace zenmark::testing;

// Registering FilterPick as a metatype lets it serve as a QTest data column, which
// filtersPickTheVariantAndTheColumns_data fills and its test reads back with QFETCH.
Q_DECLARE_METATYPE(zenmark::testing::FilterPick)

namespace {

// Only the hall ticket number, name and college vary. Department, GPA, both ranks, backlogs and
// semester status are the same for every row, so tests that tell rows apart go by Htno.
Json student(const QString& htno, const QString& name, const QString& college) {
    return Json{{"Htno", toStdString(htno)},
                {"Name", toStdString(name)},
                {"college_name", toStdString(college)},
                {"department_name", "CSE"},
                {"gpa", 8.5},
                {"gparank", 1},
                {"backlogs", 2},
                {"sem_status", "Fail"},
                {"backlogsrank", 3}};
}

// Builds the flat backlogs map for buckets 1..last, plus one "last_plus" bucket. For last = 10
// that gives keys backlogs_1 to backlogs_10 and backlogs_10_plus, which the chart shows as the
// eleven labels "1" to "10" and "10+".
Json backlogs(int last) {
    Json map = Json::object();
    for (int n = 1; n <= last; ++n) {
        map["backlogs_" + std::to_string(n) + "_percentage"] = 5.0;
        map["backlogs_" + std::to_string(n) + "_count"] = 2;
    }
    map["backlogs_" + std::to_string(last) + "_plus_percentage"] = 1.0;
    map["backlogs_" + std::to_string(last) + "_plus_count"] = 1;
    return map;
}

// "Pass" gives three students in the server order 003, 001, 002, and the reset in
// searchSortAndReset expects that order back. Any other mode gives the single student 009. The
// stats and the GPA percentages (10, 20, 30, 25, 15) do not depend on mode.
Json answer(const QString& mode, int backlogForm = 5) {
    Json students = Json::array();
    if (mode == "Pass") {
        students.push_back(student("245019733003", "Asha Rao", "Aster Institute"));
        students.push_back(student("245019733001", "Ravi Kumar", "Valmora College"));
        students.push_back(student("245019733002", "Meera Asthana", "Valmora College"));
    } else {
        students.push_back(student("245019733009", "Failing Student", "Aster Institute"));
    }
    return Json{{"students", students},
                {"stats", {{"pass_count", 3}, {"fail_count", 1}, {"pass_percentage", 75.0}}},
                {"gpa_distribution",
                 {{"gpa_9_to_10_percentage", 10},
                  {"gpa_8_to_9_percentage", 20},
                  {"gpa_7_to_8_percentage", 30},
                  {"gpa_6_to_7_percentage", 25},
                  {"gpa_5_to_6_percentage", 15}}},
                {"backlogs_distribution", backlogs(backlogForm)}};
}

// Reads the current page's rows in display order and keeps the first cell of each. Rows whose
// first cell is empty are dropped, so blank filler lines on a short page do not show up as
// entries.
QStringList shownHtnos(StudentTable* table) {
    QStringList list;
    for (const QStringList& cells : pageTexts(table->table())) {
        if (!cells.value(0).isEmpty()) list << cells.value(0);
    }
    return list;
}

// The rank column's notes on the page's lines, as hover hints and as accessible
// descriptions (read through the table's accessibility interface), line by line; blank
// filler lines and lines without a note give "".
QStringList rankNotes(StudentTable* table) {
    QTableView* view = table->table()->bodyView();
    const QAbstractItemModel* model = view->model();
    // The rank column is taken to be the last model column.
    const int rank = model->columnCount() - 1;
    // If there is no accessible or table interface, the description becomes "(none)". That never
    // equals a hint, so the entry carries both texts and the comparison fails visibly rather than
    // passing silently.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = access ? access->tableInterface() : nullptr;
    QStringList notes;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString hint = model->index(row, rank).data(Qt::ToolTipRole).toString();
        QAccessibleInterface* cell = cells ? cells->cellAt(row, rank) : nullptr;
        const QString description = cell ? cell->text(QAccessible::Description) : "(none)";
        // Agreeing texts give one entry. A mismatch gives "hint / description", so a test shows
        // where the tooltip and the accessible description drift apart.
        notes << (hint == description ? hint : hint + " / " + description);
    }
    // Only the rank column carries notes.
    for (int column = 0; column < rank; ++column) {
        // Only row 0 of the other columns is probed. Any note found there is appended as a marker
        // string, which makes the expected list mismatch.
        if (!model->index(0, column).data(Qt::ToolTipRole).isNull())
            notes << "note in " + QString::number(column);
    }
    while (!notes.isEmpty() && notes.last().isEmpty()) notes.removeLast();
    // Trailing empty entries have been trimmed. Ranks {0, 3, -1} give "", "Top 100%", "" before
    // trimming and {"", "Top 100%"} after it, while a list with no notes at all comes back empty.
    return notes;
}

// Rows get hall ticket numbers 245019733010, 245019733011, and so on, in the order of ranks. Each
// row's rankKey value overwrites the rank set by student(). The answer holds only the students and
// the given stats, with no distribution maps.
Json rankedList(const char* rankKey, std::initializer_list<int> ranks, const Json& stats) {
    Json students = Json::array();
    int n = 0;
    for (int rank : ranks) {
        Json row = student("2450197330" + QString::number(10 + n++), "Student", "Valmora College");
        row[rankKey] = rank;
        students.push_back(row);
    }
    return Json{{"students", students}, {"stats", stats}};
}

// The same handler is registered on all four endpoint variants, so any filter combination is
// answered. The reply is chosen by the request's performance_status.
void serveByMode(RankingPageHarness& harness) {
    for (const char* suffix : {"_py", "_pyc", "_pyd", "_pycd"}) {
        harness.server.on(
            "POST", rpcPath(QString("studentranking") + suffix), [](const RecordedRequest& r) {
                return FakeAnswer::json(
                    200, answer(QString::fromStdString(r.json["performance_status"])));
            });
    }
}

}  // namespace

// QTest runs the private slots in order, and each "_data" slot supplies the rows for the slot of
// the same name without the suffix. Each test builds its own harness and fake server routes before
// opening the page.
class RankingsStudentsTest : public QObject {
    Q_OBJECT

  private slots:
    void opensWithPassedStudentsOfTheBatch() {
        RankingPageHarness harness;
        serveByMode(harness);
        auto* page = harness.open<StudentRanking>();
        QVERIFY(harness.waitForCalls("studentranking", 1));
        // The opening request has no filter, so it goes to the plain "_py" variant.
        QCOMPARE(harness.lastCall("studentranking").path, rpcPath("studentranking_py"));
        // The whole serialized body is compared, so key order, exact values and the absence of any
        // extra key all count.
        QCOMPARE(
            QString::fromStdString(harness.lastCall("studentranking").json.dump()),
            QString(R"({"performance_status":"Pass","year_input":"2019","gpa_status":"CGPA"})"));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->accessibleName(), QString("Student Ranking"));
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Department : All"}));
        QVERIFY(page->pie()->isVisibleTo(page));
        QVERIFY(page->distributionCard()->isVisibleTo(page));
        StudentTable* table = page->studentTable();
        QVERIFY(table);
        QCOMPARE(columnLabels(table->table()),
                 (QStringList{"H.T.No.", "Name", "College", "Department", "GPA", "Rank"}));
        ZENMARK_VERIFY_ACCESSIBLE(page);
    }

    // The endpoint suffix follows the filter: "_py" for a year alone, "_pyc" with a college,
    // "_pyd" with a department, "_pycd" with both. A filtered college or department column drops
    // out of the table. Every body carries "Sem3" because the test picks tab 3 before filtering.
    void filtersPickTheVariantAndTheColumns_data() {
        QTest::addColumn<FilterPick>("pick");
        QTest::addColumn<QString>("rpc");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("year")
            << FilterPick{"2020", "", ""} << "studentranking_py"
            << R"({"performance_status":"Pass","year_input":"2020","gpa_status":"Sem3"})"
            << QStringList{"H.T.No.", "Name", "College", "Department", "GPA", "Rank"};
        QTest::newRow("college")
            << FilterPick{"2021", "Valmora College", ""} << "studentranking_pyc"
            << R"({"performance_status":"Pass","year_input":"2021","college_name_param":"Valmora College","gpa_status":"Sem3"})"
            << QStringList{"H.T.No.", "Name", "Department", "GPA", "Rank"};
        QTest::newRow("department")
            << FilterPick{"2021", "", "ECE"} << "studentranking_pyd"
            << R"({"performance_status":"Pass","year_input":"2021","department_name_param":"ECE","gpa_status":"Sem3"})"
            << QStringList{"H.T.No.", "Name", "College", "GPA", "Rank"};
        QTest::newRow("college and department")
            << FilterPick{"2021", "Aster Institute", "MECH"} << "studentranking_pycd"
            << R"({"performance_status":"Pass","year_input":"2021","college_name_param":"Aster Institute","department_name_param":"MECH","gpa_status":"Sem3"})"
            << QStringList{"H.T.No.", "Name", "GPA", "Rank"};
    }

    // The expected calls run in order: call 1 at open, call 2 from the tab click, call 3 from the
    // filter.
    void filtersPickTheVariantAndTheColumns() {
        QFETCH(FilterPick, pick);
        QFETCH(QString, rpc);
        QFETCH(QString, body);
        QFETCH(QStringList, columns);
        RankingPageHarness harness;
        serveByMode(harness);
        auto* page = harness.open<StudentRanking>();
        QVERIFY(harness.waitForCalls("studentranking", 1));
        // The filter is applied only after the enrollment-years request has been seen, and every
        // pick starts with a year.
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        page->tabStrip()->tabButton(3)->click();
        QVERIFY(harness.waitForCalls("studentranking", 2));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QVERIFY(harness.applyFilter(page, pick));
        QVERIFY(harness.waitForCalls("studentranking", 3));
        QCOMPARE(harness.lastCall("studentranking").path, rpcPath(rpc));
        QCOMPARE(QString::fromStdString(harness.lastCall("studentranking").json.dump()), body);
        QTRY_COMPARE(columnLabels(page->studentTable()->table()), columns);
    }

    // The card's switch fetches failed students for the card alone; a tab change starts
    // over with passed students.
    void passFailSwitchAndTabs() {
        RankingPageHarness harness;
        serveByMode(harness);
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // The switch sends a second request with "Fail", and only the list card takes its answer.
        page->passFailSwitch()->click();
        QVERIFY(harness.waitForCalls("studentranking", 2));
        QCOMPARE(
            QString::fromStdString(harness.lastCall("studentranking").json["performance_status"]),
            QString("Fail"));
        QTRY_COMPARE(shownHtnos(page->studentTable()), QStringList{"245019733009"});
        QCOMPARE(page->passFailSwitch()->label(), QString("Fail"));
        QCOMPARE(columnLabels(page->studentTable()->table()),
                 (QStringList{"H.T.No.", "Name", "College", "Department", "Backlogs", "Status",
                              "Rank"}));
        // The page's own answer still holds the three passed students, while the card shows the
        // single failed one.
        QCOMPARE(page->answer().students.size(), size_t(3));  // the page's own list stays

        // A tab change sends "Pass" again with the tab's gpa_status, and it sets the switch back
        // to "Pass".
        page->tabStrip()->tabButton(2)->click();
        QVERIFY(harness.waitForCalls("studentranking", 3));
        const Json body = harness.lastCall("studentranking").json;
        QCOMPARE(QString::fromStdString(body["performance_status"]), QString("Pass"));
        QCOMPARE(QString::fromStdString(body["gpa_status"]), QString("Sem2"));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->passFailSwitch()->label(), QString("Pass"));
        // The same tab again fetches nothing.
        page->tabStrip()->tabButton(2)->click();
        // The short wait gives a stray request time to reach the server before the count is
        // checked.
        QTest::qWait(100);
        QCOMPARE(harness.calls("studentranking").size(), 3);
    }

    // "Find me" clears the search, turns to the signed-in student's page, brings the row into
    // view and highlights it for a moment; Ctrl+F goes to the search field; on a list without
    // the student the control is disabled and says why.
    void findMeShowsTheOwnRow() {
        RankingPageHarness harness;
        const QString own = "245019733023";
        Json passed = Json::array();
        // Twenty-five passed students, numbered 01 to 25. rightJustified pads 7 to "07", giving
        // 245019733007, and the signed-in student 23 is among them.
        for (int n = 1; n <= 25; ++n) {
            const QString htno = "2450197330" + QString::number(n).rightJustified(2, '0');
            passed.push_back(student(htno, "Student " + QString::number(n), "Valmora College"));
        }
        for (const char* suffix : {"_py", "_pyc", "_pyd", "_pycd"}) {
            harness.server.on("POST", rpcPath(QString("studentranking") + suffix),
                              [passed](const RecordedRequest& r) {
                                  Json body = answer("Fail");
                                  // Only a "Pass" request gets the 25 rows. "Fail" gets
                                  // answer("Fail")'s single student 009, which is not the
                                  // signed-in one.
                                  if (r.json["performance_status"] == "Pass")
                                      body["students"] = passed;
                                  return FakeAnswer::json(200, body);
                              });
        }
        {
            // The store handle lives only inside this block, so it is released before the page
            // opens and reads the preferences.
            auto store = openPreferenceStore();
            store->setValue(PrefKey::isStudent, true);
            store->setValue(PrefKey::hallTicketNumber, own);
        }
        auto* page = harness.open<StudentRanking>(own);
        QTRY_COMPARE(page->bodyState(), QString("content"));
        StudentTable* table = page->studentTable();
        Pressable* findMe = table->findMeButton();
        QVERIFY(findMe);
        QVERIFY(findMe->isEnabled());
        QCOMPARE(findMe->accessibleName(), QString("Find me"));

        // Focus starts on a tab button, so the check below shows that Ctrl+F moves focus into the
        // search field from elsewhere.
        page->tabStrip()->tabButton(0)->setFocus();
        QTest::keySequence(harness.app.get(), QKeySequence::Find);
        QVERIFY(table->searchField()->hasFocus());
        // "Student 1" matches Student 1 and Students 10 to 19 but not Student 23, so the signed-in
        // row is filtered out before "Find me" runs.
        QTest::keyClicks(table->searchField(), "Student 1");
        QVERIFY(!shownHtnos(table).contains(own));

        QTest::mouseClick(findMe, Qt::LeftButton);
        QCOMPARE(table->searchField()->text(), QString());
        // Index 22 is the 23rd student counted from zero. That row lies on page 2, so "Find me"
        // must clear the search and also turn the page.
        QCOMPARE(table->table()->query().page(), 2);
        QVERIFY(shownHtnos(table).contains(own));
        QCOMPARE(table->table()->highlightedRow(), std::optional<int>(22));
        // The row shows in the page's own scroller.
        QTableView* body = table->table()->bodyView();
        const QModelIndex row = body->model()->index(shownHtnos(table).indexOf(own), 0);
        auto* scroller = qobject_cast<QScrollArea*>(page->findChild<QScrollArea*>());
        QVERIFY(scroller);
        // The row's rectangle is mapped from the table viewport into the page scroller's viewport.
        // The row counts as in view only if the whole rectangle fits inside.
        const QRect place(
            body->viewport()->mapTo(scroller->viewport(), body->visualRect(row).topLeft()),
            body->visualRect(row).size());
        QVERIFY(scroller->viewport()->rect().contains(place));
        // The highlight is temporary and must clear on its own within five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!table->table()->highlightedRow(), 5000);

        // On the failed list the signed-in student is absent, so the control stays but is disabled
        // and explains why in its tooltip.
        page->passFailSwitch()->click();
        QTRY_COMPARE(shownHtnos(page->studentTable()), QStringList{"245019733009"});
        Pressable* absent = page->studentTable()->findMeButton();
        QVERIFY(!absent->isEnabled());
        QCOMPARE(absent->toolTip(), QString("You are not on the failed list shown"));
    }

    void findMeIsForSignedInStudentsOnly() {
        RankingPageHarness harness;
        serveByMode(harness);
        // The flag is written before the page opens, so the page reads a non-student and builds no
        // "Find me" control; the button pointer is null.
        openPreferenceStore()->setValue(PrefKey::isStudent, false);
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QVERIFY(!page->studentTable()->findMeButton());
    }

    // Both lists show whole hall ticket numbers in their frozen column (with the narrow
    // spacing of these tables), their texts in their roles, and their own search icon.
    void listsShowWholeHallTicketNumbers() {
        RankingPageHarness harness;
        serveByMode(harness);
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // Expected font sizes come from the dark theme's text styles at the theme's window width,
        // and they are compared by point size only.
        const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
        for (const QString& mode : {"Pass", "Fail"}) {
            if (mode == "Fail") {
                page->passFailSwitch()->click();
                QTRY_COMPARE(shownHtnos(page->studentTable()), QStringList{"245019733009"});
            }
            DataTable* table = page->studentTable()->table();
            // Cell (0, 0) is the first row of the frozen hall ticket column, which must show the
            // whole number without cutting it.
            QVERIFY2(!table->cellTextIsCut(0, 0), qPrintable(mode));
            const QString header =
                mode == "Pass" ? "Passed Student Ranking" : "Failed Student Ranking";
            QLabel* title = nullptr;
            // The title label is found by its exact text, which differs between the passed and
            // failed lists.
            for (QLabel* label : table->findChildren<QLabel*>())
                if (label->text() == header) title = label;
            QVERIFY(title);
            QCOMPARE(title->font().pointSizeF(), text.headline16.font(true).pointSizeF());
            const QFont heading = table->bodyView()
                                      ->model()
                                      ->headerData(0, Qt::Horizontal, Qt::FontRole)
                                      .value<QFont>();
            QCOMPARE(heading.pointSizeF(), text.headline14.font(true).pointSizeF());
            auto* search = table->findChild<TableSearchField*>();
            QVERIFY(search);
            // The search field's trailing icon switches to the red variant on the failed list.
            QCOMPARE(search->trailingIcon(), mode == "Pass"
                                                 ? QString(":/assets/icons/AppsIcon.svg")
                                                 : QString(":/assets/icons/AppsIconRed.svg"));
        }
    }

    // A failed-list answer that arrives after the page has fetched again is dropped.
    void aLateListCardAnswerIsDropped() {
        RankingPageHarness harness;
        // Only "Fail" replies are delayed, by 400 ms. The switch's request is therefore still
        // pending when the tab click sends an immediate "Pass" request.
        harness.server.on("POST", rpcPath("studentranking_py"), [](const RecordedRequest& r) {
            const QString mode = QString::fromStdString(r.json["performance_status"]);
            FakeAnswer reply = FakeAnswer::json(200, answer(mode));
            reply.delayMs = mode == "Fail" ? 400 : 0;
            return reply;
        });
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        page->passFailSwitch()->click();
        page->tabStrip()->tabButton(1)->click();
        QVERIFY(harness.waitForCalls("studentranking", 3));
        // A 600 ms wait outlasts the 400 ms delay, so the late failed list has surely arrived
        // before the checks. The switch still reads "Pass" and all three passed rows stay.
        QTest::qWait(600);
        QCOMPARE(page->passFailSwitch()->label(), QString("Pass"));
        QCOMPARE(shownHtnos(page->studentTable()).size(), 3);
    }

    void searchSortAndReset() {
        RankingPageHarness harness;
        serveByMode(harness);
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        StudentTable* table = page->studentTable();
        // Uppercase "VALMORA" still matches "Valmora College", so matching ignores case. Only 001
        // and 002 are at that college.
        QTest::keyClicks(table->searchField(), "VALMORA");  // the College column shows
        QCOMPARE(shownHtnos(table), (QStringList{"245019733001", "245019733002"}));
        table->searchField()->clear();
        // Two clicks on the H.T.No. heading give descending order (003, 002, 001). The click on
        // Name has no effect, and the sort column stays 0.
        clickHeading(table->table(), 0);
        clickHeading(table->table(), 0);
        clickHeading(table->table(), 1);  // only "H.T.No." sorts
        QCOMPARE(shownHtnos(table), (QStringList{"245019733003", "245019733002", "245019733001"}));
        QCOMPARE(sortColumn(table->table()), 0);
        // "as" matches Asha Rao and Meera Asthana, and these stay in descending order 003, 002.
        QTest::keyClicks(table->searchField(), "as");  // the sort holds while searching
        QCOMPARE(shownHtnos(table), (QStringList{"245019733003", "245019733002"}));
        // Reset clears both the search and the sort, so rows return to the server order 003, 001,
        // 002.
        table->resetButton()->click();
        QCOMPARE(table->searchField()->text(), QString());
        QCOMPARE(sortColumn(table->table()), -1);
        QCOMPARE(shownHtnos(table), (QStringList{"245019733003", "245019733001", "245019733002"}));
    }

    // A rank cell notes where the rank stands when the answer's counts show that the list is
    // its whole scope; a list cut short, or counts that do not match it, give no note.
    void rankCellsNoteWhereTheyStand_data() {
        // Expected notes are rank over scope size as a percentage. With pass_count 4 and four
        // rows, ranks 1, 2, 2, 4 give 25%, 50%, 50%, 100%. For failed lists the scope is
        // total_students minus pass_count: 10 − 8 = 2 rows, so ranks 1 and 2 give 50% and 100%. A
        // row count that differs from the scope, such as 3 against 812 or 1 against 2, gives no
        // notes.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("notes");
        // Rows are carried as serialized JSON strings because the data column is a QString; the
        // test parses them back.
        const auto list = [](const char* key, std::initializer_list<int> ranks, const char* stats) {
            return QString::fromStdString(rankedList(key, ranks, Json::parse(stats)).dump());
        };
        QTest::newRow("passed, the whole scope")
            << "Pass" << list("gparank", {1, 2, 2, 4}, R"({"pass_count": 4, "fail_count": 9})")
            << QStringList{"Top 25%", "Top 50%", "Top 50%", "Top 100%"};
        QTest::newRow("passed, cut short")
            << "Pass" << list("gparank", {1, 2, 3}, R"({"pass_count": 812})") << QStringList{};
        // Ranks 0 and -1 get no note, so the first entry is "" and the trailing one is trimmed by
        // rankNotes.
        QTest::newRow("passed, odd ranks")
            << "Pass" << list("gparank", {0, 3, -1}, R"({"pass_count": 3})")
            << QStringList{"", "Top 100%"};
        QTest::newRow("failed, with the detained")
            << "Fail"
            << list("backlogsrank", {1, 2},
                    R"({"total_students": 10, "pass_count": 8, "fail_count": 1})")
            << QStringList{"Top 50%", "Top 100%"};
        QTest::newRow("failed, cut short")
            << "Fail" << list("backlogsrank", {1}, R"({"pass_count": 8, "fail_count": 2})")
            << QStringList{};
    }
    void rankCellsNoteWhereTheyStand() {
        QFETCH(QString, mode);
        QFETCH(QString, answer);
        QFETCH(QStringList, notes);
        RankingPageHarness harness;
        const Json listed = Json::parse(answer.toStdString());
        // The handler captures mode and listed by reference, so the page must have finished its
        // requests before this test slot returns.
        harness.server.on("POST", rpcPath("studentranking_py"), [&](const RecordedRequest& r) {
            const bool asked = r.json["performance_status"] == mode.toStdString();
            // The other list is empty, under the same counts.
            return FakeAnswer::json(200,
                                    asked ? listed : rankedList("gparank", {}, listed["stats"]));
        });
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // For the failed case, the notes are read only once the switch reads "Fail" and the failed
        // rows are on screen.
        if (mode == "Fail") {
            page->passFailSwitch()->click();
            QTRY_COMPARE(page->passFailSwitch()->label(), QString("Fail"));
            QTRY_VERIFY(!shownHtnos(page->studentTable()).isEmpty());
        }
        QCOMPARE(rankNotes(page->studentTable()), notes);
        ZENMARK_VERIFY_ACCESSIBLE(page);
    }

    // A semester answer without a GPA map keeps the GPA view of the answer before it.
    void aMissingGpaDistributionKeepsThePreviousView() {
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("studentranking_py"), [](const RecordedRequest& r) {
            Json reply = answer("Pass");
            // Every request except the opening "CGPA" one loses its GPA map.
            if (r.json["gpa_status"] != "CGPA") reply.erase("gpa_distribution");
            return FakeAnswer::json(200, reply);
        });
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        const std::vector<double> overall{10, 20, 30, 25, 15};
        // These expected percentages match the ones answer() puts in gpa_distribution.
        QCOMPARE(page->distributionChart()->data().percentages, overall);
        page->tabStrip()->tabButton(1)->click();
        QVERIFY(harness.waitForCalls("studentranking", 2));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QVERIFY(page->distributionCard()->isVisibleTo(page));
        QCOMPARE(page->distributionChart()->data().title, QString("GPA Distribution"));
        QCOMPARE(page->distributionChart()->data().percentages, overall);
    }

    // An answer with nobody in it keeps the header of the selection and says so in place of
    // the charts and the list; before any answer the list card turns a progress circle.
    void anEmptyAnswerKeepsTheHeader() {
        RankingPageHarness harness;
        FakeAnswer empty = FakeAnswer::json(
            200, Json::parse(R"({"students": [], "stats": {"pass_count": 0, "fail_count": 0,
                 "pass_percentage": 0}, "backlogs_distribution": {}})"));
        // The 200 ms delay keeps the answer away long enough to see the progress circle and check
        // that no label shows loading text.
        empty.delayMs = 200;
        harness.server.on("POST", rpcPath("studentranking_py"), empty);
        auto* page = harness.open<StudentRanking>();
        QVERIFY(page->cardProgress());
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains("Loading"), qPrintable(label->text()));
        // An answer with no students sets the body to "empty" while the batch and department
        // header stays.
        QTRY_COMPARE(page->bodyState(), QString("empty"));
        QVERIFY(page->header()->isVisibleTo(page));
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Department : All"}));
        QVERIFY(page->findChild<QLabel*>("noDataNote")->isVisibleTo(page));
        QVERIFY(!page->pie()->isVisibleTo(page));
        QVERIFY(!page->distributionCard()->isVisibleTo(page));
        QVERIFY(!page->passFailSwitch()->isVisibleTo(page));
    }

    void distributionCardForms() {
        RankingPageHarness harness;
        // The "CGPA" answer carries the ten-bucket backlogs map. Every other tab gets no backlogs
        // map, no students and a 0 pass percentage.
        harness.server.on("POST", rpcPath("studentranking_py"), [](const RecordedRequest& r) {
            if (r.json["gpa_status"] == "CGPA") return FakeAnswer::json(200, answer("Pass", 10));
            Json noBacklogs = answer("Pass");
            noBacklogs.erase("backlogs_distribution");
            noBacklogs["students"] = Json::array();
            noBacklogs["stats"]["pass_percentage"] = 0;
            return FakeAnswer::json(200, noBacklogs);
        });
        auto* page = harness.open<StudentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->distributionChart()->data().title, QString("GPA Distribution"));
        // The distribution switch changes the same chart from GPA to backlogs buckets.
        page->distributionSwitch()->click();
        QCOMPARE(page->distributionSwitch()->label(), QString("Backlogs"));
        QCOMPARE(page->distributionChart()->data().labels,
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "10+"}));

        page->tabStrip()->tabButton(1)->click();
        // Unlike anEmptyAnswerKeepsTheHeader, this empty list still leaves the body in "content",
        // since the answer keeps its GPA map and nonzero pass and fail counts. Only the cards are
        // hidden, and the table keeps its empty text without a search field.
        QTRY_VERIFY(harness.calls("studentranking").size() == 2 && page->bodyState() == "content");
        QVERIFY(!page->distributionCard()->isVisibleTo(page));
        QVERIFY(!page->pie()->isVisibleTo(page));
        QVERIFY(!page->studentTable()->searchField());
        QVERIFY(page->studentTable()->table()->showsEmptyText());  // "No data available." only
    }
};

// QTEST_MAIN builds main() to run this class. The .moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RankingsStudentsTest)
#include "rankings_students_test.moc"
