/*
 * Checks the readers that turn ranking and analytics answers into typed data: college rankings,
 * backlog and GPA distributions, student ranking, semester and subject analytics, and the student
 * body. The answer readers return a Result, and a wrong shape, a non-text name or an unreadable
 * required field fails the whole answer. Some optional parts, such as a subject's grade shares or
 * the backlog map, only hide their view when bad or absent. Figures are accepted as JSON numbers
 * or numeric text. keepGpaViewOf is checked as a step after reading: it takes a previous answer's
 * GPA view when the new answer carries none.
 */
#include "core/ranking_answers.h"
#include "core/analytics_answers.h"

#include <QTest>

using namespace zenmark;

// Registers Json so answers can be QTest data columns.
Q_DECLARE_METATYPE(zenmark::Json)

namespace {

// backlogMap(5, true) holds shares 1.5·n and counts n for n = 1…5, plus a 5_plus share of 0.5 and
// a count of 1. That makes 12 keys. Without counts there are 6 keys, and last = 10 gives 22 or 11.
Json backlogMap(int last, bool withCounts) {
    Json map = Json::object();
    for (int n = 1; n <= last; ++n) {
        map["backlogs_" + std::to_string(n) + "_percentage"] = n * 1.5;
        if (withCounts) map["backlogs_" + std::to_string(n) + "_count"] = n;
    }
    map["backlogs_" + std::to_string(last) + "_plus_percentage"] = 0.5;
    if (withCounts) map["backlogs_" + std::to_string(last) + "_plus_count"] = 1;
    return map;
}

}  // namespace

class RankingAnswersTest : public QObject {
    Q_OBJECT

  private slots:
    void rankingRowsReadNumbersAndNumericTexts() {
        // The share "87.5" is numeric text and reads as 87.5.
        const Json answer = Json::parse(R"([
            {"college": "Aster", "total_students": 120, "pass_count": 0, "pass_percentage": 0},
            {"college": "Valmora", "total_students": 90, "pass_count": 81, "pass_percentage": "87.5"}
        ])");
        const auto read = readRankingAnswer(answer, "college");
        QVERIFY(read.ok());
        QCOMPARE(read.value().names(), (QStringList{"Aster", "Valmora"}));
        QCOMPARE(read.value().passPercentages(), (std::vector<double>{0.0, 87.5}));
        QCOMPARE(read.value().rows[1].totalStudents, QString("90"));  // an integer stays one
        // pass_count 0 marks the first row as having no passes.
        QVERIFY(read.value().rows[0].noPasses);
        QVERIFY(read.value().hasPasses());  // a first row without passes hides nothing
    }

    void badRankingAnswersFailWhole_data() {
        QTest::addColumn<Json>("answer");
        // An object instead of an array, null, one worded percentage in any row, a non-text name
        // or a non-object row each fail the whole answer.
        QTest::newRow("object") << Json::parse(R"({"college": "A"})");
        QTest::newRow("null") << Json();
        QTest::newRow("word for a percentage")
            << Json::parse(R"([{"college": "A", "pass_percentage": 50},
                               {"college": "B", "pass_percentage": "plenty"}])");
        QTest::newRow("name not text") << Json::parse(R"([{"college": 7, "pass_percentage": 5}])");
        QTest::newRow("row not object") << Json::parse(R"([3])");
    }

    void badRankingAnswersFailWhole() {
        QFETCH(Json, answer);
        QVERIFY(!readRankingAnswer(answer, "college").ok());
    }

    void backlogFormIsToldByItsKeys_data() {
        QTest::addColumn<Json>("map");
        QTest::addColumn<QStringList>("labels");
        // The short and long forms must be told apart both with and without the count keys beside
        // the shares.
        const QStringList shortForm{"1", "2", "3", "4", "5", "5+"};
        const QStringList longForm{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "10+"};
        QTest::newRow("short with counts (12 keys)") << backlogMap(5, true) << shortForm;
        QTest::newRow("long with counts (22 keys)") << backlogMap(10, true) << longForm;
        QTest::newRow("short without counts") << backlogMap(5, false) << shortForm;
        QTest::newRow("long without counts (11 keys)") << backlogMap(10, false) << longForm;
    }

    void backlogFormIsToldByItsKeys() {
        QFETCH(Json, map);
        QFETCH(QStringList, labels);
        const Distribution read = readBacklogsDistribution(map);
        QCOMPARE(read.labels, labels);
        // The bars read the shares, never the counts beside them.
        QCOMPARE(read.percentages.front(), 1.5);
        // The front bar is the backlogs_1 share (1·1.5) and the back bar is the "plus" share.
        QCOMPARE(read.percentages.back(), 0.5);
    }

    void studentRankingAnswer() {
        // The "20" share is text, and the five GPA buckets come out in order from 9–10 down to
        // 5–6.
        const Json answer = Json::parse(R"({
            "students": [{"Htno": "245019733001", "Name": "A", "gpa": 9.1, "gparank": 1}],
            "stats": {"pass_count": 80, "fail_count": 20, "pass_percentage": 80.0},
            "gpa_distribution": {"gpa_9_to_10_percentage": 10, "gpa_8_to_9_percentage": "20",
                                 "gpa_7_to_8_percentage": 30, "gpa_6_to_7_percentage": 25,
                                 "gpa_5_to_6_percentage": 15},
            "backlogs_distribution": {"backlogs_1_percentage": 50}
        })");
        const auto read = readStudentRankingAnswer(answer);
        QVERIFY(read.ok());
        QCOMPARE(read.value().students.size(), size_t(1));
        QCOMPARE(read.value().gpa.percentages, (std::vector<double>{10, 20, 30, 25, 15}));
        // The pass count is optional and holds 80 here.
        QCOMPARE(*read.value().passCount, 80LL);
        QVERIFY(read.value().showsPie());
        QVERIFY(read.value().showsDistribution());
    }

    void studentRankingDistributionsComeWithTheBacklogMap() {
        // Without the backlog map nothing is drawn; without the GPA map the GPA view is the
        // previous answer's (zeros when there was none).
        auto noBacklogs = readStudentRankingAnswer(Json::parse(
            R"({"students": [], "stats": {"pass_count": 1, "fail_count": 0, "pass_percentage": 0},
                "gpa_distribution": {"gpa_9_to_10_percentage": 100}})"));
        QVERIFY(noBacklogs.ok());
        // Even with stats and a GPA map, an answer without the backlog map shows neither the
        // distribution nor the pie.
        QVERIFY(!noBacklogs.value().showsDistribution());
        QVERIFY(!noBacklogs.value().showsPie());
        auto noGpa = readStudentRankingAnswer(Json::parse(
            R"({"students": [], "stats": {"pass_count": 1, "fail_count": 1},
                "backlogs_distribution": {"backlogs_1_percentage": 100}})"));
        // carriesGpa is false when gpa_distribution is absent, which is what lets keepGpaViewOf
        // borrow a view.
        QVERIFY(!noGpa.value().carriesGpa);
        StudentRankingAnswer first = noGpa.value();
        first.keepGpaViewOf(StudentRankingAnswer{});
        // A default previous answer gives five zeros.
        QCOMPARE(first.gpa.percentages, std::vector<double>(5, 0.0));
        StudentRankingAnswer previous;
        previous.gpa = readGpaDistribution(Json::parse(R"({"gpa_9_to_10_percentage": 40,
            "gpa_8_to_9_percentage": 60})"));
        StudentRankingAnswer later = noGpa.value();
        later.keepGpaViewOf(previous);
        // Buckets missing from the previous map read as 0: {40, 60, 0, 0, 0}.
        QCOMPARE(later.gpa.percentages, (std::vector<double>{40, 60, 0, 0, 0}));
        // An answer with its own map keeps it.
        StudentRankingAnswer own =
            readStudentRankingAnswer(
                Json::parse(
                    R"({"students": [], "gpa_distribution": {"gpa_9_to_10_percentage": 5},
                "backlogs_distribution": {"backlogs_1_percentage": 100}})"))
                .value();
        own.keepGpaViewOf(previous);
        QCOMPARE(own.gpa.percentages.front(), 5.0);
        // Counts missing: the card would have nothing to base its tooltips on.
        auto noCounts = readStudentRankingAnswer(Json::parse(
            R"({"students": [], "stats": {}, "backlogs_distribution": {"backlogs_1_percentage": 1}})"));
        // With empty stats the distribution stays hidden even though the backlog map is present.
        QVERIFY(!noCounts.value().showsDistribution());
    }

    void badStudentRankingAnswersFail_data() {
        QTest::addColumn<Json>("answer");
        // An array, missing students, students that are not a list, a student that is not an
        // object, or stats given as text all fail.
        QTest::newRow("array") << Json::array();
        QTest::newRow("no students") << Json::parse(R"({"stats": {}})");
        QTest::newRow("students not a list") << Json::parse(R"({"students": {}})");
        QTest::newRow("a student not an object") << Json::parse(R"({"students": [1]})");
        QTest::newRow("stats a text") << Json::parse(R"({"students": [], "stats": "x"})");
    }

    void badStudentRankingAnswersFail() {
        QFETCH(Json, answer);
        QVERIFY(!readStudentRankingAnswer(answer).ok());
    }

    void semesterAnswer() {
        // The share "12.5" reads as text. The second row lacks counts and is still accepted.
        const auto read = readSemesterAnswer(Json::parse(R"([
            {"label": "Sem 1", "fail_percentage": "12.5", "fail_count": 15, "total_students": 120,
             "pass_count": 105, "pass_percentage": 87.5},
            {"label": "Sem 2", "fail_percentage": 10, "fail_count": 12}
        ])"));
        QVERIFY(read.ok());
        QCOMPARE(read.value().labels(), (QStringList{"Sem 1", "Sem 2"}));
        QCOMPARE(read.value().failPercentages(), (std::vector<double>{12.5, 10}));
        // The batch size is the first row's total_students, 120.
        QCOMPARE(read.value().batchStudentCount, 120LL);
        QVERIFY(read.value().hasPasses);
        // An empty array is a valid answer.
        QVERIFY(readSemesterAnswer(Json::array()).ok());
        // A real count, a missing label or an unreadable share reject the whole answer.
        QVERIFY(
            !readSemesterAnswer(
                 Json::parse(R"([{"label": "S", "fail_percentage": 1, "total_students": 1.5}])"))
                 .ok());
        QVERIFY(
            !readSemesterAnswer(Json::parse(
                                    R"([{"label": "S", "fail_percentage": 1, "total_students": 1},
                         {"fail_percentage": 2}])"))
                 .ok());
    }

    void subjectAnswer() {
        // Maths carries every figure. Physics has a worded grade share.
        const Json answer = Json::parse(R"({"stats": [
            {"subject_name": "Maths", "fail_percentage": 20.0, "total_appeared": 50,
             "pass_percentage": 80.0, "fail_count": 10, "pass_count": 40,
             "gpa_distribution": {"S_percentage": 10.0, "A_percentage": 20.0, "B_percentage": 20.0,
                                  "C_percentage": 10.0, "D_percentage": 10.0, "E_percentage": 10.0,
                                  "F_percentage": 20.0, "Ab_percentage": 0.0, "Unknown_percentage": 0.0},
             "college_ranking": [{"college": "Aster", "pass_percentage": 80.0, "total_appeared": 50}],
             "students": [{"Htno": "1", "Name": "A", "grade": "S", "total_backlogs": 0}]},
            {"subject_name": "Physics", "fail_percentage": 5.0, "total_appeared": 40,
             "gpa_distribution": {"S_percentage": "ten"}}
        ]})");
        const auto read = readSubjectAnswer(answer, true);
        QVERIFY(read.ok());
        QCOMPARE(read.value().names(), (QStringList{"Maths", "Physics"}));
        const SubjectStats* maths = read.value().find("Maths");
        // All nine grade shares are kept, and Unknown_percentage ends the list under the key
        // "unk".
        QCOMPARE(maths->gradeShares->size(), size_t(9));
        QCOMPARE(maths->gradeShares->back().first, QString("unk"));
        // A college ranking row takes its count from total_appeared, 50.
        QCOMPARE(maths->collegeRanking->front().count, 50LL);
        QVERIFY(!maths->departmentRanking);
        // The Maths summary holds six entries.
        QCOMPARE(maths->summary.size(), size_t(6));
        // The worded share drops only Physics' grade view. The answer as a whole still reads.
        QVERIFY(!read.value().find("Physics")->gradeShares);  // cannot be picked

        // Ranking figures are needed only when a department is chosen.
        const Json thin = Json::parse(R"({"stats": [{"subject_name": "Maths"}]})");
        QVERIFY(readSubjectAnswer(thin, false).ok());
        QVERIFY(!readSubjectAnswer(thin, true).ok());
        // A non-text subject name, or an answer without "stats", fails whatever the flag.
        QVERIFY(!readSubjectAnswer(Json::parse(R"({"stats": [{"subject_name": 3}]})"), false).ok());
        QVERIFY(!readSubjectAnswer(Json::parse(R"({"rows": []})"), false).ok());
    }

    void studentBodyAnswer() {
        const auto read = readStudentBodyAnswer(Json::parse(
            R"({"male_count": 540, "female_count": 270, "total_students": 810,
                "male_percentage": 66.67, "female_percentage": 33.33})"));
        QVERIFY(read.ok());
        // The male share is read as given when it lies within range.
        QCOMPARE(read.value().malePercent, 66.67);
        const auto clamped = readStudentBodyAnswer(Json::parse(
            R"({"male_count": 1, "female_count": 0, "total_students": 1, "male_percentage": 140})"));
        // A share over 100 is clamped to 100.0.
        QCOMPARE(clamped.value().malePercent, 100.0);
        // A fractional count fails the answer, and so does an answer missing the other counts and
        // shares.
        QVERIFY(
            !readStudentBodyAnswer(
                 Json::parse(
                     R"({"male_count": 1.5, "female_count": 0, "total_students": 1, "male_percentage": 1})"))
                 .ok());
        QVERIFY(!readStudentBodyAnswer(Json::parse(R"({"male_count": 1})")).ok());
    }
};

QTEST_MAIN(RankingAnswersTest)
#include "ranking_answers_test.moc"
