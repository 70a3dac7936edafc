// The college and department rankings against the fake server.
#include "pages/rankings/college_ranking.h"
#include "pages/rankings/department_ranking.h"
#include "ranking_page_harness.h"
#include "rankings_table_texts.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/tab_swipe.h"

#include <QApplication>
#include <QWheelEvent>

#include <QLabel>

using namespace zenmark;
using namespace zenmark::testing;

// Registering FilterPick as a metatype lets it serve as a data-driven column, through
// QTest::addColumn<FilterPick> and QFETCH in filtersPickTheVariant.
Q_DECLARE_METATYPE(zenmark::testing::FilterPick)

namespace {

// Builds one ranking row with the name under nameKey ("college" or "department"), so one helper
// serves both pages; total_students is fixed at 120.
Json row(const char* nameKey, const QString& name, const Json& passCount, const Json& percentage) {
    return Json{{nameKey, toStdString(name)},
                {"total_students", 120},
                {"pass_count", passCount},
                {"pass_percentage", percentage}};
}

// Row i (from 0) is named prefix plus i+1, with pass_count 90-i and pass_percentage 75.5-i. For
// example, rows("college", 3) gives College 1/90/75.5, College 2/89/74.5 and College 3/88/73.5.
// Department rows also get the "College " prefix unless a prefix is passed.
Json rows(const char* nameKey, int count, const QString& prefix = "College ") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(row(nameKey, prefix + QString::number(i + 1), 90 - i, 75.5 - i));
    return list;
}

// Collects the first cell of each row that pageTexts reports for the table's current page.
// QStringList::value(0) gives an empty string for a row with no cells, which is how blank filler
// rows show up.
QStringList firstColumn(const DataTable* table) {
    QStringList names;
    for (const QStringList& cells : pageTexts(table)) names << cells.value(0);
    return names;
}

}  // namespace

// Each slot builds its own harness, so server routes and recorded requests never carry over
// between tests.
class RankingsGroupTest : public QObject {
    Q_OBJECT

  private slots:
    // The first fetch goes to collegeranking_y for 2019 with CGPA, and the header shows VU and
    // "Department : All" before any filter is applied.
    void collegeRankingOpensWithTheDefaultSelection() {
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("collegeranking_y"), 200, rows("college", 3));
        auto* page = harness.open<CollegeRanking>();
        QVERIFY(harness.waitForCalls("collegeranking", 1));
        QCOMPARE(harness.lastCall("collegeranking").path, rpcPath("collegeranking_y"));
        QCOMPARE(QString::fromStdString(harness.lastCall("collegeranking").json.dump()),
                 QString(R"({"year_input":"2019","gpa_status":"CGPA"})"));
        // The answer arrives asynchronously, so the state is polled rather than read once.
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->objectName(), QString("CollegeRanking"));
        QCOMPARE(page->accessibleName(), QString("College Ranking"));
        QCOMPARE(page->header()->college(), QString("VU"));
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Department : All"}));
        QCOMPARE(page->chart()->data().labels,
                 (QStringList{"College 1", "College 2", "College 3"}));
        QCOMPARE(columnLabels(page->table()),
                 (QStringList{"College", "Total Students", "Pass Count", "Pass %"}));
        ZENMARK_VERIFY_ACCESSIBLE(page);

        // Every tab tap fetches, the one already shown too; "Sem 4" adds its line.
        page->tabStrip()->tabButton(4)->click();
        // Tab 4 sends gpa_status Sem4, and the header gains a Semester line between the batch and
        // department lines.
        QVERIFY(harness.waitForCalls("collegeranking", 2));
        QCOMPARE(QString::fromStdString(harness.lastCall("collegeranking").json["gpa_status"]),
                 QString("Sem4"));
        QTRY_COMPARE(page->header()->lineTexts(),
                     (QStringList{"Batch : 2019 - 2023", "Semester : Sem4", "Department : All"}));
        // Tapping the tab that is already current still sends a third request.
        page->tabStrip()->tabButton(4)->click();
        QVERIFY(harness.waitForCalls("collegeranking", 3));
    }

    // The tabs turn like pages: a sideways drag or a sideways wheel on the page, one tab per
    // gesture, stopping at the ends; a mostly vertical drag turns nothing.
    void tabsTurnBySidewaysGestures() {
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("collegeranking_y"), 200, rows("college", 3));
        auto* page = harness.open<CollegeRanking>();
        // Presses and moves go through the QWindow, so the window must be active first; middle is
        // the header's centre in window coordinates.
        QVERIFY(QTest::qWaitForWindowActive(harness.app.get()));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QWindow* window = harness.app->windowHandle();
        QWidget* header = page->header();
        const QPoint middle = header->mapTo(harness.app.get(), header->rect().center());
        // Presses at middle, moves in four quarter steps of by, and releases at middle + by, so
        // the page sees one continuous drag.
        const auto drag = [&](QPoint by) {
            QTest::mousePress(window, Qt::LeftButton, {}, middle);
            for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, middle + by * step / 4);
            QTest::mouseRelease(window, Qt::LeftButton, {}, middle + by);
        };
        // A wheel the controls under the pointer leave reaches the page (Qt passes only the
        // platform's own wheel events up; a test's event goes where it is sent).
        const auto wheel = [&](int dx) {
            // The event is built in page coordinates and sent straight to the page. The angle
            // delta is (dx, 0) and the pixel delta is empty, so 120 is one standard notch to the
            // right.
            const QPointF local = page->mapFrom(harness.app.get(), middle);
            QWheelEvent event(local, page->mapToGlobal(local), QPoint(), QPoint(dx, 0),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(page, &event);
        };
        // Reads gpa_status from the most recent collegeranking request, which shows which tab was
        // fetched last.
        const auto lastStatus = [&] {
            return QString::fromStdString(harness.lastCall("collegeranking").json["gpa_status"]);
        };

        // A rightward drag on the first tab has nowhere to go, and the mostly vertical drag is
        // ignored. The 50 ms wait gives any stray fetch time to show up, so the count must still
        // be the opening request alone.
        drag({120, 0});  // already on the first tab
        drag({-40, -150});
        QTest::qWait(50);
        QCOMPARE(page->tabStrip()->currentIndex(), 0);
        QCOMPARE(harness.calls("collegeranking").size(), 1);

        // A leftward drag of 150 moves one tab forward, to Sem1.
        drag({-150, 10});
        QCOMPARE(page->tabStrip()->currentIndex(), 1);
        QVERIFY(harness.waitForCalls("collegeranking", 2));
        QCOMPARE(lastStatus(), QString("Sem1"));

        // A touchpad's sideways scroll comes in small steps: one gesture, one tab.
        for (int i = 0; i < 12; ++i) wheel(-40);
        // Twelve steps of -40 (480 in total) still advance only one tab, because they form a
        // single gesture.
        QCOMPARE(page->tabStrip()->currentIndex(), 2);
        QVERIFY(harness.waitForCalls("collegeranking", 3));
        QCOMPARE(lastStatus(), QString("Sem2"));
        // Waiting past TabSwipe::gesturePauseMs ends the gesture, so the next wheel counts as a
        // new one; +120 goes back one tab.
        QTest::qWait(TabSwipe::gesturePauseMs + 50);
        wheel(120);
        QCOMPARE(page->tabStrip()->currentIndex(), 1);
    }

    // Each combination the page lets the user reach, through the menu and the dialog.
    void filtersPickTheVariant_data() {
        // "colleges" chooses CollegeRanking over DepartmentRanking. "rpc" is the variant expected
        // after Apply, and "body" is its exact serialized request. Each body keeps gpa_status Sem2
        // from the tab clicked before filtering.
        QTest::addColumn<bool>("colleges");
        QTest::addColumn<FilterPick>("pick");
        QTest::addColumn<QString>("rpc");
        QTest::addColumn<QString>("body");
        // With only a year chosen, the request goes to the _y variant. A department adds _yd with
        // dept_name, and a college adds _yc with college_name_param.
        QTest::newRow("college: year") << true << FilterPick{"2020", "", ""} << "collegeranking_y"
                                       << R"({"year_input":"2020","gpa_status":"Sem2"})";
        QTest::newRow("college: year and department")
            << true << FilterPick{"2021", "", "ECE"} << "collegeranking_yd"
            << R"({"year_input":"2021","dept_name":"ECE","gpa_status":"Sem2"})";
        QTest::newRow("department: year")
            << false << FilterPick{"2021", "", ""} << "departmentranking_y"
            << R"({"year_input":"2021","gpa_status":"Sem2"})";
        QTest::newRow("department: year and college")
            << false << FilterPick{"2021", "Aster Institute", ""} << "departmentranking_yc"
            << R"({"year_input":"2021","college_name_param":"Aster Institute","gpa_status":"Sem2"})";
    }

    void filtersPickTheVariant() {
        QFETCH(bool, colleges);
        QFETCH(FilterPick, pick);
        QFETCH(QString, rpc);
        QFETCH(QString, body);
        RankingPageHarness harness;
        const QString family = colleges ? "collegeranking" : "departmentranking";
        const char* nameKey = colleges ? "college" : "department";
        // All three variants are answered, so whichever one the filter chooses gets rows back
        // instead of an unrouted request.
        for (const char* suffix : {"_y", "_yc", "_yd"}) {
            harness.server.on("POST", rpcPath(family + suffix), 200, rows(nameKey, 2));
        }
        // The cast gives both branches of the conditional the common FilteredPage* type.
        FilteredPage* page = colleges ? static_cast<FilteredPage*>(harness.open<CollegeRanking>())
                                      : harness.open<DepartmentRanking>();
        QVERIFY(harness.waitForCalls(family, 1));
        // The filter flow needs the enrollment years, so their request must have gone out first.
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        page->tabStrip()->tabButton(2)->click();  // the tab's value survives the Apply
        QVERIFY(harness.waitForCalls(family, 2));
        QVERIFY(harness.applyFilter(page, pick));
        // The third request is the one issued by Apply; the first two were the initial load and
        // the tab click.
        QVERIFY(harness.waitForCalls(family, 3));
        QCOMPARE(harness.lastCall(family).path, rpcPath(rpc));
        QCOMPARE(QString::fromStdString(harness.lastCall(family).json.dump()), body);
        // The header shows the picked college, and VU when no college was picked.
        QTRY_COMPARE(page->header()->college(),
                     pick.college.isEmpty() ? QString("VU") : pick.college);
    }

    // A slow answer to an earlier request never replaces the answer to the latest one.
    void aStaleAnswerIsDropped() {
        RankingPageHarness harness;
        // The CGPA request is answered after 400 ms with "Slow" names, and Sem1 is answered at
        // once with "Quick" names. Because the tab is clicked before the first reply arrives, the
        // replies come back in reverse order.
        harness.server.on("POST", rpcPath("collegeranking_y"), [](const RecordedRequest& r) {
            const bool overall = r.json["gpa_status"] == "CGPA";
            FakeAnswer answer =
                FakeAnswer::json(200, rows("college", 2, overall ? "Slow " : "Quick "));
            answer.delayMs = overall ? 400 : 0;
            return answer;
        });
        auto* page = harness.open<CollegeRanking>();
        QVERIFY(harness.waitForCalls("collegeranking", 1));
        page->tabStrip()->tabButton(1)->click();
        QVERIFY(harness.waitForCalls("collegeranking", 2));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // The wait of 600 ms is longer than the 400 ms delay, so the stale reply has been received
        // and must have been discarded.
        QTest::qWait(600);  // the slow answer has arrived by now
        QCOMPARE(page->chart()->data().labels.first(), QString("Quick 1"));
        QCOMPARE(page->header()->lineTexts().value(1), QString("Semester : Sem1"));
    }

    // The rows are a failing status and four malformed 200 bodies: a non-numeric percentage, an
    // object, null, and a null name.
    void aBadAnswerKeepsTheViewAndItsHeader_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("server error") << 500 << R"({"message": "boom"})";
        QTest::newRow("word for a percentage")
            << 200
            << R"([{"college": "A", "pass_percentage": 5}, {"college": "B", "pass_percentage": "lots"}])";
        QTest::newRow("object instead of rows") << 200 << R"({"college": "A"})";
        QTest::newRow("null") << 200 << "null";
        QTest::newRow("name not text") << 200 << R"([{"college": null, "pass_percentage": 5}])";
    }

    void aBadAnswerKeepsTheViewAndItsHeader() {
        QFETCH(int, status);
        QFETCH(QString, body);
        RankingPageHarness harness;
        // CGPA gets 12 good rows, and every other status gets the bad body. The captures by
        // reference remain valid because the harness, and with it the server, is destroyed only at
        // the end of this slot.
        harness.server.on("POST", rpcPath("collegeranking_y"), [&](const RecordedRequest& r) {
            if (r.json["gpa_status"] == "CGPA") return FakeAnswer::json(200, rows("college", 12));
            return FakeAnswer::raw(status, body.toUtf8(), "application/json");
        });
        auto* page = harness.open<CollegeRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // Tab 3 asks for Sem3, which is the request answered badly.
        page->tabStrip()->tabButton(3)->click();
        QVERIFY(harness.waitForCalls("collegeranking", 2));
        // Polling for a change cannot prove that none happened, so the test waits a fixed 100 ms
        // and then checks that the 12 rows remain.
        QTest::qWait(100);
        QCOMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->chart()->data().labels.size(), 12);
        // The header still describes the rows on screen: no "Semester : Sem3" line.
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Department : All"}));
    }

    void emptyAndZeroPassAnswers() {
        RankingPageHarness harness;
        Json zeroFirst = rows("college", 23);
        zeroFirst[0]["pass_count"] = 0;
        // CGPA answers with no rows, Sem1 answers with 23 rows whose first has pass_count 0, and
        // any other status gets a single row in which nobody passed. zeroFirst outlives the server
        // because it is declared first in the slot.
        harness.server.on("POST", rpcPath("collegeranking_y"), [&](const RecordedRequest& r) {
            if (r.json["gpa_status"] == "CGPA") return FakeAnswer::json(200, Json::array());
            if (r.json["gpa_status"] == "Sem1") return FakeAnswer::json(200, zeroFirst);
            return FakeAnswer::json(
                200, Json::parse(R"([{"college": "A", "pass_count": 0, "pass_percentage": 0}])"));
        });
        auto* page = harness.open<CollegeRanking>();
        // A finished fetch with no rows says so instead of loading forever, under the header
        // of the selection that was empty.
        QTRY_COMPARE(page->bodyState(), QString("empty"));
        QVERIFY(page->header()->isVisibleTo(page));
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Department : All"}));
        QVERIFY(page->findChild<QLabel*>("noDataNote")->isVisibleTo(page));
        QVERIFY(!page->chart()->isVisibleTo(page));
        QVERIFY(!page->table()->isVisibleTo(page));

        page->tabStrip()->tabButton(1)->click();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // A first row without passes hides nothing after it; 23 rows make pages of 10, 10, 3.
        QVERIFY(page->table()->isVisibleTo(page));
        // 23 rows at 10 per page make 3 pages, and goToPage(2) opens the third page, counting from
        // zero.
        QCOMPARE(page->table()->query().pageCount(), 3);
        page->table()->goToPage(2);
        QCOMPARE(page->table()->pageText(), QString("21–23 of 23"));
        const QStringList lastPage = firstColumn(page->table());
        QCOMPARE(lastPage.mid(0, 3), (QStringList{"College 21", "College 22", "College 23"}));
        // The last page still lays out 10 rows, and its 7 unused ones are blank.
        QCOMPARE(lastPage.mid(3), QStringList(7, QString()));

        // Tab 2 (Sem2) gets the single all-zero row.
        page->tabStrip()->tabButton(2)->click();
        QTRY_VERIFY(!page->table()->isVisibleTo(page));  // nobody passed: header only
        QVERIFY(!page->chart()->isVisibleTo(page));
    }

    // A percentage sent as the text "87.5" is charted as the number 87.5, while the table shows
    // the text as received.
    void numericTextPercentagesAreCharted() {
        RankingPageHarness harness;
        harness.server.on(
            "POST", rpcPath("departmentranking_y"), 200,
            Json::parse(R"([{"department": "CSE", "total_students": 80, "pass_count": 70,
                                           "pass_percentage": "87.5"}])"));
        auto* page = harness.open<DepartmentRanking>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->chart()->data().percentages, std::vector<double>{87.5});
        QCOMPARE(pageTexts(page->table())[0], (QStringList{"CSE", "80", "70", "87.5"}));
        QCOMPARE(columnLabels(page->table()).first(), QString("Department"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because this Q_OBJECT class is declared
// in a .cpp file.
QTEST_MAIN(RankingsGroupTest)
#include "rankings_group_test.moc"
