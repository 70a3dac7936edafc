// Subject analytics against the fake server.
#include "pages/analytics/subject_analytics.h"
#include "ranking_page_harness.h"
#include "rankings_table_texts.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/student_table.h"
#include "widgets/ranking/switch_button.h"

#include <QLineEdit>

using namespace zenmark;
using namespace zenmark::testing;

// Registers FilterPick with Qt's meta-type system, so it can be a column type in
// filtersPickTheVariant_data and be read back with QFETCH.
Q_DECLARE_METATYPE(zenmark::testing::FilterPick)

namespace {

// Builds one subject entry of the fake answer. Every subject has the same percentages, counts and
// rankings; only the name and the two students differ. The prefix goes into both the hall-ticket
// number and the name, so prefix "33" gives "2450197330331" named "33 Rao" and "2450197330332"
// named "33 Kumar", which studentsOfAPickedSubject reads back.
Json subject(const std::string& name, const std::string& studentPrefix) {
    // Nine grade buckets. The grade chart is expected to list them in this order, with Unknown
    // shown as "unk".
    Json grades{{"S_percentage", 10.0}, {"A_percentage", 20.0}, {"B_percentage", 20.0},
                {"C_percentage", 10.0}, {"D_percentage", 10.0}, {"E_percentage", 10.0},
                {"F_percentage", 20.0}, {"Ab_percentage", 0.0}, {"Unknown_percentage", 0.0}};
    // Only one college and one department are ranked, so after the group switch the chart labels
    // are exactly {"CSE"}.
    return Json{
        {"subject_name", name},
        {"fail_percentage", 20.0},
        {"total_appeared", 50},
        {"pass_percentage", 80.0},
        {"fail_count", 10},
        {"pass_count", 40},
        {"gpa_distribution", grades},
        {"college_ranking",
         Json::array({{{"college", "Aster"}, {"pass_percentage", 80.0}, {"total_appeared", 50}}})},
        {"department_ranking",
         Json::array({{{"department", "CSE"}, {"pass_percentage", 70.0}, {"total_appeared", 30}}})},
        {"students", Json::array({{{"Htno", "2450197330" + studentPrefix + "1"},
                                   {"Name", studentPrefix + " Rao"},
                                   {"grade", "A"},
                                   {"total_backlogs", 0}},
                                  {{"Htno", "2450197330" + studentPrefix + "2"},
                                   {"Name", studentPrefix + " Kumar"},
                                   {"grade", "B"},
                                   {"total_backlogs", 1}}})}};
}

// Three subjects in a fixed order. aBadAnswerKeepsTheSubjects compares the page's names against
// this order.
Json answer() {
    return Json{{"stats", Json::array({subject("Maths", "11"), subject("Physics", "22"),
                                       subject("Chemistry", "33")})}};
}

// Every filter variant gets the same answer, so any filter combination leads to content. The
// suffix names the filters sent: _y is year only, _yc adds college, _yd adds department, and _ycd
// has all three, as the rows of filtersPickTheVariant_data pair them.
void serveAll(RankingPageHarness& harness) {
    for (const char* suffix : {"_y", "_yc", "_yd", "_ycd"}) {
        harness.server.on("POST", rpcPath(QString("subjectanalytics") + suffix), 200, answer());
    }
}

}  // namespace

class AnalyticsSubjectTest : public QObject {
    Q_OBJECT

  private slots:
    // Opening sends one call with year 2019, Sem1 and no college or department keys, and the
    // header reports the department as "All". The steps run in order (pick a subject, flip the
    // group switch, change semester) because each acts on what the previous step left on the page.
    void opensWithTheFirstSemester() {
        RankingPageHarness harness;
        serveAll(harness);
        auto* page = harness.open<SubjectAnalytics>();
        QVERIFY(harness.waitForCalls("subjectanalytics", 1));
        // Compares the dumped string, so both key order and the absence of college and department
        // keys matter.
        QCOMPARE(QString::fromStdString(harness.lastCall("subjectanalytics").json.dump()),
                 QString(R"({"year_input":"2019","sem_status":"Sem1"})"));
        // The reply is applied asynchronously, so the body state is polled until it becomes
        // "content".
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QCOMPARE(page->header()->lineTexts(),
                 (QStringList{"Batch : 2019 - 2023", "Semester : Sem1", "Department : All"}));
        // No subject picked and no department chosen: nothing below the header.
        QVERIFY(!page->subjectRanking()->isVisibleTo(page));
        QVERIFY(!page->passFailCard()->isVisibleTo(page));
        // Eight semester tabs. tabButton(4) below is therefore Sem5, as the body check confirms.
        QCOMPARE(page->tabStrip()->count(), 8);
        ZENMARK_VERIFY_ACCESSIBLE(page);

        // Picking a subject with all colleges and departments shows the pie, the grades and
        // the college/department card.
        QVERIFY(page->subjectPicker()->choose("Physics"));
        QCOMPARE(page->selectedSubject().value_or(""), QString("Physics"));
        QVERIFY(page->passFailCard()->isVisibleTo(page));
        QCOMPARE(page->gradeChart()->data().labels,
                 (QStringList{"S", "A", "B", "C", "D", "E", "F", "Ab", "unk"}));
        QVERIFY(page->groupCard()->isVisibleTo(page));
        QCOMPARE(page->groupChart()->data().title, QString("College Performance"));
        // The switch label names the side now shown. The single department in subject() makes the
        // labels {"CSE"}.
        page->groupSwitch()->click();
        QCOMPARE(page->groupSwitch()->label(), QString("Department"));
        QCOMPARE(page->groupChart()->data().labels, QStringList{"CSE"});

        // A new semester empties the picker and the pick.
        page->tabStrip()->tabButton(4)->click();
        // The semester change sends a second call. The pick and the picker text are checked at
        // once, while the header line is polled because it follows the reply.
        QVERIFY(harness.waitForCalls("subjectanalytics", 2));
        QCOMPARE(QString::fromStdString(harness.lastCall("subjectanalytics").json["sem_status"]),
                 QString("Sem5"));
        QVERIFY(!page->selectedSubject());
        QCOMPARE(page->subjectPicker()->text(), QString());
        QTRY_COMPARE(page->header()->lineTexts().value(1), QString("Semester : Sem5"));
    }

    // Each row pairs a filter choice with the RPC variant and the exact body expected. An empty
    // string leaves that filter unset. Sem3 comes from the tab clicked in the test before the
    // filter is applied.
    void filtersPickTheVariant_data() {
        QTest::addColumn<FilterPick>("pick");
        QTest::addColumn<QString>("rpc");
        QTest::addColumn<QString>("body");
        QTest::newRow("year") << FilterPick{"2020", "", ""} << "subjectanalytics_y"
                              << R"({"year_input":"2020","sem_status":"Sem3"})";
        QTest::newRow("college")
            << FilterPick{"2021", "Valmora College", ""} << "subjectanalytics_yc"
            << R"({"year_input":"2021","college_name_param":"Valmora College","sem_status":"Sem3"})";
        QTest::newRow("department")
            << FilterPick{"2021", "", "CSE"} << "subjectanalytics_yd"
            << R"({"year_input":"2021","department_name_param":"CSE","sem_status":"Sem3"})";
        QTest::newRow("both")
            << FilterPick{"2021", "Aster Institute", "MECH"} << "subjectanalytics_ycd"
            << R"({"year_input":"2021","college_name_param":"Aster Institute","department_name_param":"MECH","sem_status":"Sem3"})";
    }

    // Order matters: wait for the first call and the enrollment-years request, move to Sem3 with
    // tab 2, and wait for content. Only then apply the filter, so the third call carries both the
    // year and the semester.
    void filtersPickTheVariant() {
        QFETCH(FilterPick, pick);
        QFETCH(QString, rpc);
        QFETCH(QString, body);
        RankingPageHarness harness;
        serveAll(harness);
        auto* page = harness.open<SubjectAnalytics>();
        QVERIFY(harness.waitForCalls("subjectanalytics", 1));
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        page->tabStrip()->tabButton(2)->click();
        QVERIFY(harness.waitForCalls("subjectanalytics", 2));
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QVERIFY(harness.applyFilter(page, pick));
        QVERIFY(harness.waitForCalls("subjectanalytics", 3));
        QCOMPARE(harness.lastCall("subjectanalytics").path, rpcPath(rpc));
        QCOMPARE(QString::fromStdString(harness.lastCall("subjectanalytics").json.dump()), body);
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // The subject ranking shows when a department is chosen, 100 high per subject.
        const bool department = !pick.department.isEmpty();
        QCOMPARE(page->subjectRanking()->isVisibleTo(page), department);
        if (department) QCOMPARE(page->subjectRanking()->height(), 300);
    }

    // With a college and a department chosen, a picked subject lists its students; another
    // subject starts the search over.
    void studentsOfAPickedSubject() {
        RankingPageHarness harness;
        serveAll(harness);
        auto* page = harness.open<SubjectAnalytics>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        QVERIFY(harness.server.waitForRequestsTo(rpcPath("fetch_enrollment_years"), 1));
        // Both a college and a department are set, so the second call goes to the _ycd variant.
        // The QTRY waits for that call and for its content together.
        QVERIFY(harness.applyFilter(page, {"2021", "Aster Institute", "MECH"}));
        QTRY_VERIFY(harness.calls("subjectanalytics").size() == 2 &&
                    page->bodyState() == "content");
        QVERIFY(page->subjectPicker()->choose("Maths"));
        // With a department chosen, the group card stays hidden and a student table appears
        // instead.
        QVERIFY(!page->groupCard()->isVisibleTo(page));
        StudentTable* table = page->studentTable();
        QVERIFY(table);
        QCOMPARE(columnLabels(table->table()),
                 (QStringList{"H.T. N.O.", "Student Name", "Grade", "Backlogs"}));
        // The upper-case query still matches "Kumar", so one of the two students stays visible.
        QTest::keyClicks(table->searchField(), "KUMAR");
        QCOMPARE(table->table()->query().visibleCount(), 1);
        clickHeading(table->table(), 0);  // the subject table never sorts
        QCOMPARE(sortColumn(table->table()), -1);
        QVERIFY(page->subjectPicker()->choose("Chemistry"));
        // Another subject builds a new table object rather than refilling the old one. That is why
        // the pointer must differ and the search text starts empty.
        QTRY_VERIFY(page->studentTable() && page->studentTable() != table);
        QCOMPARE(page->studentTable()->searchField()->text(), QString());
        // First row, second column holds the name. Chemistry's prefix "33" gives "33 Rao".
        QCOMPARE(pageTexts(page->studentTable()->table())[0].value(1), QString("33 Rao"));
    }

    // Sem1 gets the normal answer. Any other semester gets a stats entry whose subject_name is a
    // number, not a string. Loading must still end, the previous subjects must stay, and the
    // header must keep Sem1.
    void aBadAnswerKeepsTheSubjects() {
        RankingPageHarness harness;
        harness.server.on("POST", rpcPath("subjectanalytics_y"), [](const RecordedRequest& r) {
            if (r.json["sem_status"] == "Sem1") return FakeAnswer::json(200, answer());
            return FakeAnswer::json(200, Json::parse(R"({"stats": [{"subject_name": 42}]})"));
        });
        auto* page = harness.open<SubjectAnalytics>();
        QTRY_COMPARE(page->bodyState(), QString("content"));
        // Tab 1 asks for Sem2, which gets the malformed answer.
        page->tabStrip()->tabButton(1)->click();
        QVERIFY(harness.waitForCalls("subjectanalytics", 2));
        QTRY_COMPARE(page->bodyState(), QString("content"));  // the bolt ends
        QCOMPARE(page->answer().names(), (QStringList{"Maths", "Physics", "Chemistry"}));
        QCOMPARE(page->header()->lineTexts().value(1), QString("Semester : Sem1"));
    }
};

QTEST_MAIN(AnalyticsSubjectTest)
#include "analytics_subject_test.moc"
