// Semester analytics and the student body against the fake server.
#include "pages/analytics/semester_analytics.h"
#include "pages/analytics/student_body.h"
#include "ranking_page_harness.h"
#include "rankings_table_texts.h"
#include "widgets/charts/pie_chart.h"
#include "widgets/ranking/chart_slot.h"

#include <QLabel>

using namespace zenmark;
using namespace zenmark::testing;

// Registers FilterPick as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(zenmark::testing::FilterPick)

namespace {

// Builds count rows labelled "Sem 1" onward. Row i has fail_count 10+i, and fail_percentage 10+i
// for every row after the first. Only the first row has totals. Example: semesters(8) gives row
// "Sem 8" with fail_count 17 and fail_percentage 17.0. firstPercentage may be text to test numeric
// strings.
Json semesters(int count, const Json& firstPercentage = 12.5) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json row{{"label", "Sem " + std::to_string(i + 1)},
                 {"fail_percentage", i == 0 ? firstPercentage : Json(10.0 + i)},
                 {"fail_count", 10 + i}};
        if (i == 0) {
            row["total_students"] = 120;
            row["pass_count"] = 100;
            row["pass_percentage"] = 83.3;
        }
        rows.push_back(row);
    }
    return rows;
}

// share is the male percentage, female is 100 minus share, and the total is the sum. body(540,
// 270, 66.67) gives 810 students and a female share of 33.33. Nothing limits share, so body(5, 0,
// 180.0) yields a male share of 180.
Json body(long long male, long long female, double share) {
    return Json{{"male_count", male},
                {"female_count", female},
                {"total_students", male + female},
                {"male_percentage", share},
                {"female_percentage", 100 - share}};
}

}  // namespace

class AnalyticsSemesterTest : public QObject {
    Q_OBJECT

  private slots:
    void semesterAnalyticsOpensWithTheBatch() {
        RankingPageHarness harness;
        // The first row's percentage is sent as the text "12.5", which the chart must read as the
        // number 12.5.
        harness.server.on("POST", rpcPath("semesterranking_y"), 200, semesters(8, "12.5"));
        auto* page = harness.open<SemesterAnalytics>();
        // The default load must post only the year, 2019.
        QVERIFY(harness.waitForCalls("semesterranking", 1));
        QCOMPARE(QString::fromStdString(harness.lastCall("semesterranking").json.dump()),
                 QString(R"({"year_input":"2019"})"));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->header()->college(), QString("VU"));
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Total : 120", "Department : All"}));
        QCOMPARE(page->chart()->data().percentages.front(), 12.5);  // a numeric text
        // 8 rows fill one page: the rows and 2 blank ones, in the order received.
        QCOMPARE(page->table()->query().pageCount(), 1);
        // Row 8 shows the label, fail count 17 and percentage 17.0. Index 9 is one of the two
        // blank padding rows.
        QCOMPARE(pageTexts(page->table())[7], (QStringList{"Sem 8", "17", "17.0"}));
        QCOMPARE(pageTexts(page->table())[9], (QStringList{"", "", ""}));
        QCOMPARE(pageTexts(page->table())[0].value(0), QString("Sem 1"));
        clickHeading(page->table(), 2);  // the user cannot sort
        QCOMPARE(sortColumn(page->table()), -1);
        // The semester analytics page must have no tab strip.
        QVERIFY(!page->tabStrip());
        ZENMARK_VERIFY_ACCESSIBLE(page);
    }

    // Both pages under each filter combination; the keys differ from the ranking families.
    void filtersPickTheVariant_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<FilterPick>("pick");
        QTest::addColumn<QString>("rpc");
        QTest::addColumn<QString>("body");
        // Four rows per family. Each combination maps to a suffix (_y, _yc, _yd, _ycd) and to a
        // body using year_input, college_name_input and department_name.
        for (const char* family : {"semesterranking", "studentbody"}) {
            const QString f = family;
            QTest::newRow(qPrintable(f + " year")) << f << FilterPick{"2020", "", ""} << f + "_y"
                                                   << R"({"year_input":"2020"})";
            QTest::newRow(qPrintable(f + " college"))
                << f << FilterPick{"2021", "Valmora College", ""} << f + "_yc"
                << R"({"year_input":"2021","college_name_input":"Valmora College"})";
            QTest::newRow(qPrintable(f + " department"))
                << f << FilterPick{"2021", "", "CSE"} << f + "_yd"
                << R"({"year_input":"2021","department_name":"CSE"})";
            QTest::newRow(qPrintable(f + " both"))
                << f << FilterPick{"2021", "Aster Institute", "MECH"} << f + "_ycd"
                << R"({"year_input":"2021","college_name_input":"Aster Institute","department_name":"MECH"})";
        }
    }

    void filtersPickTheVariant() {
        QFETCH(QString, family);
        QFETCH(FilterPick, pick);
        QFETCH(QString, rpc);
        QFETCH(QString, body);
        RankingPageHarness harness;
        const bool semester = family == "semesterranking";
        // All four variants answer, so a wrong variant is caught by the path comparison below
        // rather than by a missing answer.
        for (const char* suffix : {"_y", "_yc", "_yd", "_ycd"}) {
            harness.server.on("POST", rpcPath(family + suffix), 200,
                              semester ? semesters(3) : ::body(540, 270, 66.67));
        }
        FilteredPage* page = semester
                                 ? static_cast<FilteredPage*>(harness.open<SemesterAnalytics>())
                                 : harness.open<StudentBody>();
        // Waits for the default load and the enrollment years request before applying the filter.
        QVERIFY(harness.waitForCalls(family, 1));
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        QVERIFY(harness.applyFilter(page, pick));
        // The filter must cause a second call, whose path and body are then checked.
        QVERIFY(harness.waitForCalls(family, 2));
        QCOMPARE(harness.lastCall(family).path, rpcPath(rpc));
        QCOMPARE(QString::fromStdString(harness.lastCall(family).json.dump()), body);
        // The header shows the picked college, or "VU" when none was picked.
        QTRY_COMPARE(page->header()->college(),
                     pick.college.isEmpty() ? QString("VU") : pick.college);
    }

    void aBadSemesterAnswerKeepsTheView_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        // Bad answers: an error status, a row without a label, a non-integer count, and an object
        // where an array is expected.
        QTest::newRow("server error") << 503 << R"({"message": "down"})";
        QTest::newRow("a row without a label")
            << 200
            << R"([{"label": "Sem 1", "fail_percentage": 1, "total_students": 5}, {"fail_percentage": 2}])";
        QTest::newRow("count not an integer")
            << 200 << R"([{"label": "Sem 1", "fail_percentage": 1, "total_students": "many"}])";
        QTest::newRow("an object") << 200 << R"({"label": "Sem 1"})";
    }

    void aBadSemesterAnswerKeepsTheView() {
        QFETCH(int, status);
        QFETCH(QString, answer);
        RankingPageHarness harness;
        // The default load gets four good rows. Only the department variant returns the bad
        // answer.
        harness.server.on("POST", rpcPath("semesterranking_y"), 200, semesters(4));
        harness.server.on("POST", rpcPath("semesterranking_yd"),
                          FakeAnswer::raw(status, answer.toUtf8(), "application/json"));
        auto* page = harness.open<SemesterAnalytics>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        QVERIFY(harness.applyFilter(page, {"2021", "", "ECE"}));
        QVERIFY(harness.waitForCalls("semesterranking", 2));
        // Gives the bad answer 100 ms to arrive before checking that the chart kept four labels
        // and the header still reads "Department : All".
        QTest::qWait(100);
        QCOMPARE(page->chart()->data().labels.size(), 4);
        QCOMPARE(page->header()->lineTexts().last(), QString("Department : All"));
    }

    void studentBodyShowsItsPlaceholderRingBeforeItsAnswer() {
        RankingPageHarness harness;
        // The first answer is delayed 300 ms so the page can be checked before it arrives.
        FakeAnswer slow = FakeAnswer::json(200, body(540, 270, 66.67));
        slow.delayMs = 300;
        harness.server.on("POST", rpcPath("studentbody_y"), slow);
        harness.server.on("POST", rpcPath("studentbody_yd"), 200, body(5, 0, 180.0));
        auto* page = harness.open<StudentBody>();
        QCOMPARE(page->accessibleName(), QString("Demographics"));
        QVERIFY(harness.waitForCalls("studentbody", 1));
        QCOMPARE(QString::fromStdString(harness.lastCall("studentbody").json.dump()),
                 QString(R"({"year_input":"2019"})"));
        QCOMPARE(page->bodyState(), QString("content"));
        // Before the answer: the placeholder ring of 69 % of 100 students, not a text.
        QVERIFY(page->ring()->isVisibleTo(page));
        QCOMPARE(page->ring()->data().malePercent, 69.0);
        QCOMPARE(page->ring()->data().studentCount, 100LL);
        QCOMPARE(page->ring()->data().maleStudents, 69LL);
        QCOMPARE(page->ring()->data().femaleStudents, 31LL);
        // No visible label may say "Loading" while the placeholder ring is shown.
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY2(!label->isVisibleTo(page) || !label->text().contains("Loading"),
                     qPrintable(label->text()));
        // After the answer, the ring shows 540 male and 270 female students, 810 in total, with a
        // male share of 66.67.
        QTRY_VERIFY(page->answer().has_value());
        QVERIFY(page->ring()->isVisibleTo(page));
        QCOMPARE(page->ring()->data().malePercent, 66.67);
        QCOMPARE(page->ring()->data().maleStudents, 540LL);
        QCOMPARE(page->ring()->data().femaleStudents, 270LL);
        QCOMPARE(page->ring()->data().studentCount, 810LL);
        ZENMARK_VERIFY_ACCESSIBLE(page);

        // A share beyond 100 is clamped.
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        // The department variant answers body(5, 0, 180.0). The ring's male share must then be
        // clamped to 100.
        QVERIFY(harness.applyFilter(page, {"2021", "", "CSE"}));
        QTRY_COMPARE(page->ring()->data().malePercent, 100.0);
    }
};

QTEST_MAIN(AnalyticsSemesterTest)
#include "analytics_semester_test.moc"
