// The student record's copies and the display rules every student page shares.
#include "core/student_record.h"
#include "support/json_compare.h"

#include <QTest>

using namespace zenmark;

// Registers Tone with Qt's meta-type system so that it can serve as a QTest data column and be
// read back by QTEST; without it, addColumn<Tone> does not compile.
Q_DECLARE_METATYPE(zenmark::Tone)

namespace {

// Lets the raw string literals below be written inline wherever a Json value is expected.
Json parse(const char* text) {
    return Json::parse(text);
}

// Builds one semester entry with its SGPA and backlogs kept as text, so values such as "X", "--"
// and "0.0" reach the card functions exactly as typed. The semester number is fixed at 1 because
// no card rule checked here reads it.
Json semester(const char* sgpa, const char* backlogs) {
    return Json{{"semester", 1}, {"sgpa", sgpa}, {"backlogs", backlogs}};
}

}  // namespace

// Each private slot is run by QtTest as one test. A slot ending in _data supplies named rows to
// the slot of the same name without the suffix, which then runs once per row.
class StudentRecordTest : public QObject {
    Q_OBJECT

  private slots:
    // The sample record lists semester 3 twice, first with "7.1" and then with "X", and puts
    // semester 1 between them. This pins both the order of the derived maps and which of the
    // duplicates is kept.
    void copiesSplitTheRecordAndDeriveTheMaps() {
        const Json record = parse(R"({
            "Htno": 245019660101, "Name": "Asha", "total_credits": 160, "credits_earned": "120",
            "total_backlogs": "2", "cgpa": "8.1",
            "semester_data": [
                {"semester": 3, "sgpa": "7.1", "backlogs": "1", "subjects": []},
                {"semester": 1, "sgpa": "8.0", "backlogs": "0", "subjects": []},
                {"semester": 3, "sgpa": "X", "backlogs": "2", "subjects": []}
            ]})");
        const StudentRecordCopies copies = makeRecordCopies(record);
        QCOMPARE_JSON(copies.full, record);
        // The profile copy loses the semester list but keeps the credit and backlog totals. The
        // results copy, checked below, does the reverse.
        QVERIFY(!copies.profile.contains("semester_data"));
        QVERIFY(copies.profile.contains("total_credits"));
        // Keyed by the semester's text; the later duplicate wins, first-seen order is kept.
        QCOMPARE_JSON(copies.profile["sgpa_semester_data"], parse(R"({"3": "X", "1": "8.0"})"));
        QCOMPARE_JSON(copies.profile["backlog_semester_data"], parse(R"({"3": "2", "1": "0"})"));
        for (const char* gone : {"total_credits", "credits_earned", "total_backlogs"}) {
            QVERIFY2(!copies.results.contains(gone), gone);
        }
        // The results copy keeps all three entries, including the duplicate semester 3, so
        // duplicates are removed only in the profile maps.
        QCOMPARE(copies.results["semester_data"].size(), size_t(3));
        // Htno is a JSON integer here, and textOr renders it as its full twelve digits.
        QCOMPARE(textOr(copies.results, "Htno"), QString("245019660101"));
    }

    // Five shapes of semester_data that must all read as "no semesters": an empty list, a missing
    // key, null, a string, and a list whose items are not objects.
    void oddOrMissingSemesterDataIsAnEmptyList_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("empty list") << R"({"semester_data": []})";
        QTest::newRow("missing") << R"({"Name": "A"})";
        QTest::newRow("null") << R"({"semester_data": null})";
        QTest::newRow("not a list") << R"({"semester_data": "oops"})";
        QTest::newRow("entries not objects") << R"({"semester_data": [1, "x", null]})";
    }
    void oddOrMissingSemesterDataIsAnEmptyList() {
        QFETCH(QString, record);
        const StudentRecordCopies copies = makeRecordCopies(Json::parse(record.toStdString()));
        QCOMPARE_JSON(copies.profile["sgpa_semester_data"], Json::object());
        QCOMPARE_JSON(copies.profile["backlog_semester_data"], Json::object());
        // Even when the list holds items, semesterEntries yields nothing if none of them is an
        // object.
        QVERIFY(semesterEntries(copies.results).empty());
    }

    // Year 3 gives "3rd" and semester 2 gives "2nd", while 11 and 21 both take "th". The text "--"
    // passes through with no suffix. The slash is followed by a space but not preceded by one.
    void ordinalsAndLines_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("semester");
        QTest::addColumn<QString>("line");
        QTest::newRow("3/5") << "3"
                             << "5"
                             << "3rd Year/ 5th Semester";
        QTest::newRow("1/2") << "1"
                             << "2"
                             << "1st Year/ 2nd Semester";
        QTest::newRow("4/8") << "4"
                             << "8"
                             << "4th Year/ 8th Semester";
        QTest::newRow("11 and 21 take th") << "11"
                                           << "21"
                                           << "11th Year/ 21th Semester";
        QTest::newRow("missing reads --") << "--"
                                          << "--"
                                          << "-- Year/ -- Semester";
    }
    void ordinalsAndLines() {
        QFETCH(QString, year);
        QFETCH(QString, semester);
        QFETCH(QString, line);
        QCOMPARE(yearSemesterLine(year, semester), line);
    }

    // The intake year comes from the 5th and 6th characters of the hall ticket. In "245019660101"
    // those are "19", giving 2019, and the batch ends four years later. Every two-digit year reads
    // as 20xx, so "96" gives 2096 - 2100. Fewer characters, or non-digits in those places, give
    // "CSE : --".
    void batchLines_data() {
        QTest::addColumn<QString>("htno");
        QTest::addColumn<QString>("line");
        QTest::newRow("2019") << "245019660101"
                              << "CSE : 2019 - 2023";
        QTest::newRow("2021") << "245021660101"
                              << "CSE : 2021 - 2025";
        QTest::newRow("2006") << "245006660101"
                              << "CSE : 2006 - 2010";
        QTest::newRow("2005 in full") << "245005660101"
                                      << "CSE : 2005 - 2009";
        QTest::newRow("2096 in full") << "245096660101"
                                      << "CSE : 2096 - 2100";
        QTest::newRow("too short") << "2450"
                                   << "CSE : --";
        QTest::newRow("not digits") << "2450ab660101"
                                    << "CSE : --";
    }
    void batchLines() {
        QFETCH(QString, htno);
        QFETCH(QString, line);
        // The department text is passed in and placed before " : ".
        QCOMPARE(batchLine("CSE", htno), line);
    }

    // Only the exact text "MALE" picks infoBlue. Lower case "male" and the empty string fall to
    // accentPink, the same as "FEMALE".
    void nameColour() {
        QCOMPARE(nameTone("MALE"), Tone::infoBlue);
        QCOMPARE(nameTone("FEMALE"), Tone::accentPink);
        QCOMPARE(nameTone("male"), Tone::accentPink);
        QCOMPARE(nameTone(""), Tone::accentPink);
    }

    // A semester is marked when it has backlogs or a non-numeric SGPA. Backlogs of "0.0" count as
    // none, so the value is compared as a number. Only unmarked semesters show the SGPA as " 8.45
    // / 10", with a leading space. Marked ones show the raw SGPA text alone.
    void semesterCards_data() {
        QTest::addColumn<QString>("sgpa");
        QTest::addColumn<QString>("backlogs");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Tone>("sgpaColour");
        QTest::addColumn<Tone>("backlogsColour");
        QTest::newRow("passed") << "8.45"
                                << "0" << false << " 8.45 / 10" << Tone::brandGreen
                                << Tone::brandGreen;
        QTest::newRow("backlogs") << "6.10"
                                  << "2" << true << "6.10" << Tone::accentAmber
                                  << Tone::accentAmber;
        QTest::newRow("X with a backlog")
            << "X"
            << "1" << true << "X" << Tone::accentAmber << Tone::alertRed;
        QTest::newRow("X without backlogs")
            << "X"
            << "0" << true << "X" << Tone::accentAmber << Tone::brandGreen;
        QTest::newRow("odd sgpa") << "--"
                                  << "1" << true << "--" << Tone::alertRed << Tone::alertRed;
        QTest::newRow("backlogs 0.0")
            << "7.00"
            << "0.0" << false << " 7.00 / 10" << Tone::brandGreen << Tone::brandGreen;
    }
    void semesterCards() {
        QFETCH(QString, sgpa);
        QFETCH(QString, backlogs);
        // Each toUtf8() temporary lives until the end of the full expression, so the constData
        // pointers stay valid for the semester call, which turns them into Json strings.
        const Json entry = semester(sgpa.toUtf8().constData(), backlogs.toUtf8().constData());
        // QTEST compares the value against the named column of the current data row.
        QTEST(isMarkedSemester(entry), "marked");
        QTEST(sgpaValueText(entry), "value");
        QTEST(sgpaTone(entry), "sgpaColour");
        QTEST(backlogsTone(entry), "backlogsColour");
    }

    void gradesAndCodes() {
        // Grades are matched case-sensitively: lower case "s" falls to alertRed together with "F"
        // and "Ab".
        const std::pair<const char*, Tone> grades[] = {
            {"S", Tone::brandGreen}, {"A", Tone::accentAmber}, {"B", Tone::accentAmber},
            {"C", Tone::infoBlue},   {"D", Tone::infoBlue},    {"E", Tone::accentPink},
            {"F", Tone::alertRed},   {"Ab", Tone::alertRed},   {"s", Tone::alertRed}};
        for (const auto& [grade, tone] : grades) QCOMPARE(gradeTone(grade), tone);
        // Only the three-character code gains a space on each side, reaching five characters. The
        // two-character and five-character codes come back unchanged.
        QCOMPARE(paddedSubcode("MA1"), QString(" MA1 "));
        QCOMPARE(paddedSubcode("CS401"), QString("CS401"));
        QCOMPARE(paddedSubcode("CS"), QString("CS"));
    }

    // In the result, index 0 holds S and index 2 holds B. B is given as the text "15.5", so
    // percentages written as strings are converted too. An empty distribution object, or a record
    // without one, gives no map at all.
    void gradeMapReadsTheNinePercentages() {
        const Json stats = parse(R"({"total_appeared": 80, "gpa_distribution": {
            "S_percentage": 10.5, "A_percentage": 20, "B_percentage": "15.5",
            "C_percentage": 10, "D_percentage": 10, "E_percentage": 4, "F_percentage": 20,
            "Ab_percentage": 10, "Unknown_percentage": 0}})");
        const auto map = gradePercentages(stats);
        QVERIFY(map);
        QCOMPARE((*map)[0], 10.5);
        QCOMPARE((*map)[2], 15.5);
        QCOMPARE((*map)[8], 0.0);
        QVERIFY(!gradePercentages(parse(R"({"gpa_distribution": {}})")));
        QVERIFY(!gradePercentages(parse(R"({"total_appeared": 3})")));
        // A partial distribution still draws; what is missing counts as 0.
        const auto partial =
            gradePercentages(parse(R"({"gpa_distribution": {"S_percentage": 50}})"));
        QVERIFY(partial);
        QCOMPARE((*partial)[0], 50.0);
        QCOMPARE((*partial)[7], 0.0);
    }

    // Tile 0 is the department: labelled with department_name, ranked by cgparank_ycd, totalled by
    // total_students_ycd. Tile 3 carries the fixed label "VU" with the year-wide total_students_y.
    // Any field that is absent reads "--".
    void standingBlocks() {
        const Json record = parse(R"({"department_name": "CSE", "cgparank_y": "12",
            "cgparank_ycd": "3", "total_students_y": 1200, "total_students_yc": 300,
            "total_students_yd": 240, "total_students_ycd": 60})");
        const Standing cgpa = cgpaStanding(record);
        QCOMPARE(cgpa.tiles[0].label, QString("CSE"));
        QCOMPARE(cgpa.tiles[0].rank, QString("3"));
        QCOMPARE(cgpa.tiles[0].total, QString("60"));
        QCOMPARE(cgpa.tiles[1].label, QString("--"));  // college_name absent
        QCOMPARE(cgpa.tiles[1].rank, QString("--"));
        QCOMPARE(cgpa.tiles[3].label, QString("VU"));
        QCOMPARE(cgpa.tiles[3].total, QString("1200"));
        // A missing total reads "--", never "null".
        QCOMPARE(cgpaStanding(Json::object()).tiles[2].total, QString("--"));

        const Json entry = parse(R"({"sgparank_y": "40", "sgparank_yc": null})");
        // An entry counts as having a standing when sgparank_y is present and not null, even if
        // another rank such as sgparank_yc is null. Null or absent sgparank_y gives false.
        QVERIFY(hasSemesterStanding(entry));
        QVERIFY(!hasSemesterStanding(parse(R"({"sgparank_y": null})")));
        QVERIFY(!hasSemesterStanding(parse(R"({"semester": 2})")));
        // Without semester counts of its own, the entry borrows the record's totals, so tile 3
        // shows 1200.
        const Standing sgpa = sgpaStanding(entry, record);
        QCOMPARE(sgpa.tiles[3].rank, QString("40"));
        QCOMPARE(sgpa.tiles[1].rank, QString("--"));
        QCOMPARE(sgpa.tiles[3].total, QString("1200"));
        // A semester's own counts take the place of the record's, each where it is given.
        const Standing own = sgpaStanding(parse(R"({"sgparank_y": "40", "total_students_sem_y": 980,
                      "total_students_sem_ycd": null})"),
                                          record);
        // total_students_sem_y of 980 replaces the record's 1200. The null total_students_sem_ycd
        // leaves tile 0 at the record's 60.
        QCOMPARE(own.tiles[3].total, QString("980"));
        QCOMPARE(own.tiles[0].total, QString("60"));
    }

    // cgpaText rounds to two decimals, so "7.456" becomes "7.46", while chartCgpa keeps the
    // unrounded 7.456. A CGPA that is missing, null or not a number shows "_.__" in alertRed and
    // charts at 5.0. The gauge is green for "Passed" when credits_earned equals total_credits,
    // whether the total is a number or text. It is amber when credits fall short, as with 150 of
    // 160. Any other performance gives red.
    void profileValues_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("cgpa");
        QTest::addColumn<Tone>("cgpaColour");
        QTest::addColumn<double>("chartLine");
        QTest::addColumn<Tone>("gauge");
        QTest::newRow("passed in full")
            << R"({"cgpa": "8.5", "performance": "Passed", "credits_earned": "160", "total_credits": 160})"
            << "8.50" << Tone::brandGreen << 8.5 << Tone::brandGreen;
        QTest::newRow("passed, credits short")
            << R"({"cgpa": "7.456", "performance": "Passed", "credits_earned": "150", "total_credits": "160"})"
            << "7.46" << Tone::brandGreen << 7.456 << Tone::accentAmber;
        QTest::newRow("failed")
            << R"({"cgpa": "6.2", "performance": "Failed", "credits_earned": "160", "total_credits": 160})"
            << "6.20" << Tone::brandGreen << 6.2 << Tone::alertRed;
        QTest::newRow("other performance")
            << R"({"cgpa": "6.2", "performance": "Detained", "credits_earned": "1", "total_credits": 1})"
            << "6.20" << Tone::brandGreen << 6.2 << Tone::alertRed;
        QTest::newRow("no cgpa")
            << R"({"performance": "Passed", "credits_earned": "1", "total_credits": 1})"
            << "_.__" << Tone::alertRed << 5.0 << Tone::brandGreen;
        QTest::newRow("null cgpa") << R"({"cgpa": null, "performance": "Passed"})"
                                   << "_.__" << Tone::alertRed << 5.0 << Tone::brandGreen;
        QTest::newRow("odd cgpa, odd credits count as 0")
            << R"({"cgpa": "n/a", "performance": "Passed", "credits_earned": "lots", "total_credits": null})"
            << "_.__" << Tone::alertRed << 5.0 << Tone::brandGreen;
    }
    void profileValues() {
        QFETCH(QString, profile);
        const Json data = Json::parse(profile.toStdString());
        QTEST(cgpaText(data), "cgpa");
        QTEST(cgpaTone(data), "cgpaColour");
        QTEST(chartCgpa(data), "chartLine");
        QTEST(creditsGaugeTone(data), "gauge");
    }

    // textOr gives "--" both for a null value and for a missing key. A float written as 50.0 keeps
    // its ".0" rather than collapsing to "50".
    void missingTextsReadAsDashes() {
        const Json record = parse(R"({"Name": null, "Htno": 245019660101})");
        QCOMPARE(textOr(record, "Name"), QString("--"));
        QCOMPARE(textOr(record, "total_backlogs"), QString("--"));
        QCOMPARE(textOr(record, "Htno"), QString("245019660101"));
        QCOMPARE(textOr(parse(R"({"x": 50.0})"), "x"), QString("50.0"));
        // A real record always yields isStudent true, and its null Name carries through as "--".
        const HomeInputs home = studentHomeInputs(record, "a@b.c", "u1");
        QCOMPARE(home.name, QString("--"));
        QCOMPARE(home.htno, QString("245019660101"));
        QVERIFY(home.isStudent);
    }

    // The demonstration identity uses a fixed hall ticket, the name "No Name" and the gender
    // "MALE". Only the email and uid come from the caller, and isStudent is false.
    void demonstrationIdentity() {
        const HomeInputs demo = demonstrationHomeInputs("x@y.z", "u9");
        QCOMPARE(demo.htno, QString("245019660101"));
        QCOMPARE(demo.name, QString("No Name"));
        QCOMPARE(demo.gender, QString("MALE"));
        QCOMPARE(demo.email, QString("x@y.z"));
        QCOMPARE(demo.uid, QString("u9"));
        QVERIFY(!demo.isStudent);
    }
};

// Generates a main() that creates no QCoreApplication at all, unlike the other suites here.
QTEST_APPLESS_MAIN(StudentRecordTest)
#include "student_record_test.moc"
