/*
 * Checks the query builder, the filter defaults and the filter dialog's state together. buildQuery
 * turns a query family and a FilterSelection into an RPC name and a JSON body, or refuses with an
 * error. The kind helpers map a page's list of filter kinds to the reference map it fetches and
 * the dialog it opens. FilterDialogState then walks year, college and department picks against
 * that map and hands back a complete selection. Each step clears the picks that come after it, and
 * the "VU" and "All" values stand for "no college" and "no department".
 */
#include "core/filter_selection.h"
#include "core/filter_dialog_state.h"

#include <QTest>

using namespace zenmark;

// QFETCH needs a registered metatype, so this lets QueryFamily be used as a data column.
Q_DECLARE_METATYPE(zenmark::QueryFamily)

namespace {

// Only college and department vary between rows: year 2021, gpaStatus Sem3, performance Fail and
// semNum Sem5 are fixed. Each expected body therefore shows which of these keys a family reads and
// which it leaves out.
FilterSelection selection(const QString& college, const QString& department) {
    return {{"year", "2021"},      {"college", college},           {"department", department},
            {"gpaStatus", "Sem3"}, {"performance_status", "Fail"}, {"semNum", "Sem5"}};
}

// Year to college to department to code. 2022 lists Valmora before Aster, which is not
// alphabetical, so the dialog test below only passes if Json keeps the text's key order. 2020
// holds a single college.
const Json ycd = Json::parse(R"({
    "2022": {"Valmora College": {"CSE": "2450227", "ECE": "2450228"},
             "Aster Institute": {"MECH": "2450221", "CIVIL": "2450222"}},
    "2020": {"Aster Institute": {"EEE": "2450201"}}
})");
// Year to a list of colleges. "2021" maps to a plain string, a value of the wrong shape that the
// dialog must ignore.
const Json yc = Json::parse(R"({"2023": ["Valmora College", "Aster Institute"], "2021": "odd"})");
// Year to a list of departments, the same shape as the college map above.
const Json yd = Json::parse(R"({"2023": ["CSE", "ECE"]})");

}  // namespace

class FilterSelectionTest : public QObject {
    Q_OBJECT

  private slots:
    // Every family under every combination: the RPC name and the exact body, or the refusal.
    void queryVariants_data() {
        QTest::addColumn<QueryFamily>("family");
        QTest::addColumn<QString>("college");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("rpc");  // empty: refused
        QTest::addColumn<QString>("body");

        using F = QueryFamily;
        const QString c = "Valmora College";
        const QString d = "CSE";
        // Lets each row read as one line: tag, family, college, department, RPC name, body.
        auto row = [](const char* tag, F f, QString col, QString dep, QString rpc, QString body) {
            QTest::newRow(tag) << f << col << dep << rpc << body;
        };
        // "VU" and "All" mean no college and no department. The suffix names what is given: y is
        // year only, yc adds a college, yd adds a department, ycd adds both. College ranking
        // refuses any college, and department ranking refuses any department.
        row("college y", F::CollegeRanking, "VU", "All", "collegeranking_y",
            R"({"year_input":"2021","gpa_status":"Sem3"})");
        row("college yd", F::CollegeRanking, "VU", d, "collegeranking_yd",
            R"({"year_input":"2021","dept_name":"CSE","gpa_status":"Sem3"})");
        row("college yc refused", F::CollegeRanking, c, "All", "", "");
        row("college ycd refused", F::CollegeRanking, c, d, "", "");
        row("department y", F::DepartmentRanking, "VU", "All", "departmentranking_y",
            R"({"year_input":"2021","gpa_status":"Sem3"})");
        row("department yc", F::DepartmentRanking, c, "All", "departmentranking_yc",
            R"({"year_input":"2021","college_name_param":"Valmora College","gpa_status":"Sem3"})");
        row("department yd refused", F::DepartmentRanking, "VU", d, "", "");
        row("department ycd refused", F::DepartmentRanking, c, d, "", "");
        // Student ranking adds a p for performance_status. Its body keys come in this order:
        // performance, year, college, department, then gpa_status.
        row("student py", F::StudentRanking, "VU", "All", "studentranking_py",
            R"({"performance_status":"Fail","year_input":"2021","gpa_status":"Sem3"})");
        row("student pyc", F::StudentRanking, c, "All", "studentranking_pyc",
            R"({"performance_status":"Fail","year_input":"2021","college_name_param":"Valmora College","gpa_status":"Sem3"})");
        row("student pyd", F::StudentRanking, "VU", d, "studentranking_pyd",
            R"({"performance_status":"Fail","year_input":"2021","department_name_param":"CSE","gpa_status":"Sem3"})");
        row("student pycd", F::StudentRanking, c, d, "studentranking_pycd",
            R"({"performance_status":"Fail","year_input":"2021","college_name_param":"Valmora College","department_name_param":"CSE","gpa_status":"Sem3"})");
        // Semester ranking and student body use college_name_input and department_name and send no
        // grade status. Subject analytics uses the *_param keys plus sem_status, taken from
        // semNum.
        row("semester y", F::SemesterRanking, "VU", "All", "semesterranking_y",
            R"({"year_input":"2021"})");
        row("semester yc", F::SemesterRanking, c, "All", "semesterranking_yc",
            R"({"year_input":"2021","college_name_input":"Valmora College"})");
        row("semester yd", F::SemesterRanking, "VU", d, "semesterranking_yd",
            R"({"year_input":"2021","department_name":"CSE"})");
        row("semester ycd", F::SemesterRanking, c, d, "semesterranking_ycd",
            R"({"year_input":"2021","college_name_input":"Valmora College","department_name":"CSE"})");
        row("subject y", F::SubjectAnalytics, "VU", "All", "subjectanalytics_y",
            R"({"year_input":"2021","sem_status":"Sem5"})");
        row("subject yc", F::SubjectAnalytics, c, "All", "subjectanalytics_yc",
            R"({"year_input":"2021","college_name_param":"Valmora College","sem_status":"Sem5"})");
        row("subject yd", F::SubjectAnalytics, "VU", d, "subjectanalytics_yd",
            R"({"year_input":"2021","department_name_param":"CSE","sem_status":"Sem5"})");
        row("subject ycd", F::SubjectAnalytics, c, d, "subjectanalytics_ycd",
            R"({"year_input":"2021","college_name_param":"Valmora College","department_name_param":"CSE","sem_status":"Sem5"})");
        row("body y", F::StudentBody, "VU", "All", "studentbody_y", R"({"year_input":"2021"})");
        row("body yc", F::StudentBody, c, "All", "studentbody_yc",
            R"({"year_input":"2021","college_name_input":"Valmora College"})");
        row("body yd", F::StudentBody, "VU", d, "studentbody_yd",
            R"({"year_input":"2021","department_name":"CSE"})");
        row("body ycd", F::StudentBody, c, d, "studentbody_ycd",
            R"({"year_input":"2021","college_name_input":"Valmora College","department_name":"CSE"})");
        // Exact comparison: a lower-case "vu" and "all" are a college and a department.
        row("lower-case vu is a college", F::StudentBody, "vu", "all", "studentbody_ycd",
            R"({"year_input":"2021","college_name_input":"vu","department_name":"all"})");
    }

    void queryVariants() {
        QFETCH(QueryFamily, family);
        QFETCH(QString, college);
        QFETCH(QString, department);
        QFETCH(QString, rpc);
        QFETCH(QString, body);
        // The Result either holds an RpcCall, with name and params as Json, or an error whose
        // message is read when ok() is false.
        const Result<RpcCall> call = buildQuery(family, selection(college, department));
        // An empty expected RPC marks a refused row, and the exact refusal text is checked.
        if (rpc.isEmpty()) {
            QVERIFY(!call.ok());
            QCOMPARE(call.error().message, QString("Invalid filter combination"));
            return;
        }
        QVERIFY(call.ok());
        QCOMPARE(call.value().name, rpc);
        // Compared as text: the key order and every value's kind (all texts) must match.
        QCOMPARE(QString::fromStdString(call.value().params.dump()), body);
    }

    // Without year, StudentBody fails. Without semNum, SubjectAnalytics fails with a message that
    // names the missing key, so the caller can tell which value was absent.
    void missingValuesFailInsteadOfSendingHalfAQuery() {
        FilterSelection noYear = selection("VU", "All");
        noYear.remove("year");
        QVERIFY(!buildQuery(QueryFamily::StudentBody, noYear).ok());
        FilterSelection noSemester = selection("VU", "All");
        noSemester.remove("semNum");
        const auto call = buildQuery(QueryFamily::SubjectAnalytics, noSemester);
        QVERIFY(!call.ok());
        QVERIFY(call.error().message.contains("semNum"));
    }

    void defaultSelectionAndTabValues() {
        // "245019660101" gives year "2019", while the two-character "24" gives just "20". A short
        // number yields a cut-off year rather than an out-of-range read. College and department
        // start as VU and All.
        const FilterSelection defaults = defaultFilterSelection("245019660101");
        QCOMPARE(defaults,
                 (FilterSelection{{"year", "2019"}, {"college", "VU"}, {"department", "All"}}));
        QCOMPARE(defaultFilterSelection("24").value("year"), QString("20"));  // short: no crash
        // Grade tabs: 0 is CGPA and n is Sem n. Semester tabs are shifted by one: 0 is Sem1 and 7
        // is Sem8. batchText adds four years, so 2019 becomes "2019 - 2023"; empty text stays
        // empty.
        QCOMPARE(gpaStatusForTab(0), QString("CGPA"));
        QCOMPARE(gpaStatusForTab(4), QString("Sem4"));
        QCOMPARE(semNumForTab(0), QString("Sem1"));
        QCOMPARE(semNumForTab(7), QString("Sem8"));
        QCOMPARE(batchText("2019"), QString("2019 - 2023"));
        QCOMPARE(batchText(""), QString(""));
    }

    // The enums travel as int columns because only QueryFamily and the types above are registered.
    // Year alone, and an empty list, fetch no reference map and open the plain Y dialog.
    void kindsPickTheFetchAndTheDialog_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("dialog");
        auto row = [](const char* tag, QStringList kinds, ReferenceKind r, FilterDialogKind d) {
            QTest::newRow(tag) << kinds << int(r) << int(d);
        };
        row("year", {"Year"}, ReferenceKind::None, FilterDialogKind::Y);
        row("year college", {"Year", "College"}, ReferenceKind::YC, FilterDialogKind::YC);
        row("year department", {"Year", "Department"}, ReferenceKind::YD, FilterDialogKind::YD);
        row("all three", {"Year", "College", "Department"}, ReferenceKind::YCD,
            FilterDialogKind::YCD);
        row("nothing", {}, ReferenceKind::None, FilterDialogKind::Y);
    }

    void kindsPickTheFetchAndTheDialog() {
        QFETCH(QStringList, kinds);
        QFETCH(int, reference);
        QFETCH(int, dialog);
        QCOMPARE(int(referenceForKinds(kinds)), reference);
        QCOMPARE(int(dialogForKinds(kinds)), dialog);
    }

    void ycdDialogClearsLaterPicksAndReadsTheServersOrder() {
        // The dialog kind matches the map's kind. The buttons stay hidden until all three picks
        // are made.
        FilterDialogState state(FilterDialogKind::YCD, {ReferenceKind::YCD, ycd});
        QVERIFY(!state.buttonsShown());
        state.pickYear("2022");
        QVERIFY(state.collegeSectionShown());
        // The colleges come back in the map's order, Valmora first, not sorted.
        QCOMPARE(state.colleges(), (QStringList{"Valmora College", "Aster Institute"}));
        QVERIFY(!state.departmentSectionShown());
        state.pickCollege("Aster Institute");
        QCOMPARE(state.departments(), (QStringList{"MECH", "CIVIL"}));
        QVERIFY(!state.buttonsShown());
        state.pickDepartment("CIVIL");
        QVERIFY(state.buttonsShown());
        QCOMPARE(*state.selection(),
                 (FilterSelection{
                     {"year", "2022"}, {"college", "Aster Institute"}, {"department", "CIVIL"}}));

        state.pickYear("2020");  // a new year hides everything after it
        QVERIFY(!state.departmentSectionShown());
        QVERIFY(!state.buttonsShown());
        QVERIFY(!state.selection());
        state.pickYear("1999");  // not in the map: no college section, no crash
        QVERIFY(!state.collegeSectionShown());

        state.pickYear("2022");
        // reset drops the year itself, not only the later picks, so both the sections and the
        // buttons go back to hidden.
        state.reset();
        QVERIFY(!state.year());
        QVERIFY(!state.collegeSectionShown());
        QVERIFY(!state.buttonsShown());
    }

    void dialogsHandOverTheAllValues() {
        // The Y dialog needs no map. Picking a year alone completes the selection, with VU and All
        // filled in.
        FilterDialogState y(FilterDialogKind::Y, {});
        y.pickYear("2020");
        QCOMPARE(*y.selection(),
                 (FilterSelection{{"year", "2020"}, {"college", "VU"}, {"department", "All"}}));

        FilterDialogState ycDialog(FilterDialogKind::YC, {ReferenceKind::YC, yc});
        ycDialog.pickYear("2021");  // a value of another shape: no section
        QVERIFY(!ycDialog.collegeSectionShown());
        ycDialog.pickYear("2023");
        ycDialog.pickCollege("Aster Institute");
        // The YC dialog fills in department "All", and the YD dialog below fills in college "VU".
        QCOMPARE(ycDialog.selection()->value("department"), QString("All"));

        FilterDialogState ydDialog(FilterDialogKind::YD, {ReferenceKind::YD, yd});
        ydDialog.pickYear("2023");
        ydDialog.pickDepartment("ECE");
        QCOMPARE(ydDialog.selection()->value("college"), QString("VU"));
    }

    // The map keeps the kind of the RPC that fetched it: a department dialog never offers a
    // college map's lists, whose shape (year → list) is the same.
    void aMapOfAnotherKindIsNeverRead() {
        // "2023" exists in yc and holds a list, yet a YD dialog offers no departments from it.
        // Likewise a YCD dialog given the YC map shows no college section.
        FilterDialogState state(FilterDialogKind::YD, {ReferenceKind::YC, yc});
        state.pickYear("2023");
        QVERIFY(!state.departmentSectionShown());
        QVERIFY(state.departments().isEmpty());
        FilterDialogState ycdOnYc(FilterDialogKind::YCD, {ReferenceKind::YC, yc});
        ycdOnYc.pickYear("2023");
        QVERIFY(!ycdOnYc.collegeSectionShown());
    }
};

// QTEST_MAIN builds a full application object for the run, unlike the GUI-less main used
// elsewhere.
QTEST_MAIN(FilterSelectionTest)
#include "filter_selection_test.moc"
