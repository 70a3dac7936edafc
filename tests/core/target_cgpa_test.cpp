// The target planner: the average SGPA the remaining semesters need, worked on exact decimals.
#include "core/target_cgpa.h"

#include <QTest>

using namespace zenmark;

namespace {

// Parses the literal JSON snippets used by the row builders below.
Json parsed(const char* text) {
    return Json::parse(text);
}

// Semesters 1..n with the given credits and SGPAs, as the calculator's rows hold them.
CgpaSoFar rows(const QStringList& keys, const char* credits, const char* sgpas, int done) {
    // Bundles the row keys, the credits and SGPAs keyed by semester, and the number of semesters
    // done.
    return {keys, parsed(credits), parsed(sgpas), done};
}

const QStringList firstSix = {"1", "2", "3", "4", "5", "6"};
const char* sixOf22 = R"({"1":22,"2":22,"3":22,"4":22,"5":22,"6":22})";
// Semester 2's SGPA is the text "8.00", so SGPAs given as strings must read the same as numbers.
const char* sixAt8 = R"({"1":8,"2":"8.00","3":8,"4":8,"5":8,"6":8})";
// The whole course totals 22 × 6 + 20 + 12 = 164 credits.
const char* wholeCourse = R"({"1":22,"2":22,"3":22,"4":22,"5":22,"6":22,"7":20,"8":12})";

}  // namespace

// Lets CgpaSoFar be stored as a QTest data column.
Q_DECLARE_METATYPE(CgpaSoFar)

class TargetCgpaTest : public QObject {
    Q_OBJECT

  private slots:
    // For the first row: 8.1 × 164 = 1328.4, minus 8 × 132 = 1056 already earned, leaves 272.4
    // over 32 credits, which is 8.5125 and shows as 8.51. At 8.5 the same sum needs 10.5625, above
    // ten, so the plan reports 10.56 as not reachable.
    void plans_data() {
        QTest::addColumn<CgpaSoFar>("soFar");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");

        const CgpaSoFar sixDone = rows(firstSix, sixOf22, sixAt8, 6);
        // CGPA 8.00 over 132 credits; 32 credits remain (20 + 12).
        QTest::newRow("needed") << sixDone << wholeCourse << "8.1"
                                << "You need an average SGPA of 8.51 over semesters 7 and 8"
                                << "";
        // 8.2 × 164 − 1056 = 288.8; / 32 = 9.025 exactly: the tie goes up.
        QTest::newRow("needed on a tie")
            << sixDone << wholeCourse << "8.2"
            << "You need an average SGPA of 9.03 over semesters 7 and 8"
            << "";
        QTest::newRow("target equals the CGPA") << sixDone << wholeCourse << "8"
                                                << "Already reached"
                                                << "";
        QTest::newRow("target below the CGPA") << sixDone << wholeCourse << "7.25"
                                               << "Already reached"
                                               << "";
        QTest::newRow("beyond ten") << sixDone << wholeCourse << "8.5"
                                    << "Not reachable: it would need 10.56"
                                    << "";

        // Semesters 3 to 5 at 7.5, 8 and 8.5 over 22 credits each: CGPA 8.00 over 66 credits.
        const CgpaSoFar lateral =
            rows({"3", "4", "5"}, R"({"3":22,"4":22,"5":22})", R"({"3":7.5,"4":8,"5":8.5})", 5);
        // Only the listed semesters and those after them count: 120 credits in all. 8.5 × 120 −
        // 528 = 492, and 492 / 54 = 9.111.
        QTest::newRow("lateral entry")
            << lateral << wholeCourse << "8.5"
            << "You need an average SGPA of 9.11 over semesters 6, 7 and 8"
            << "";

        // Subjects of semesters 5 to 8 not published: each counts at 86 / 4 = 21.5 credits.
        const CgpaSoFar fourDone = rows({"1", "2", "3", "4"}, R"({"1":22,"2":22,"3":22,"4":20})",
                                        R"({"1":7,"2":7,"3":7,"4":7})", 4);
        // 7.5 × 172 − 602 = 688, and 688 / 86 = 8.00. In both unpublished cases the credits used
        // equal the average of the finished rows: 86 / 4 = 21.5 here, and 132 / 6 = 22 in the next
        // row.
        QTest::newRow("unpublished semesters")
            << fourDone << R"({"1":22,"2":22,"3":22,"4":20})"
            << "7.5"
            << "You need an average SGPA of 8.00 over semesters 5, 6, 7 and 8"
            << "Semesters 5, 6, 7 and 8 counted at 21.5 credits each until their subjects are "
               "published.";
        // Semester 7 known (20), semester 8 at 22: 8.4 × 174 − 1056 = 405.6; / 42 = 9.657.
        QTest::newRow("one semester unpublished")
            << sixDone << R"({"1":22,"2":22,"3":22,"4":22,"5":22,"6":22,"7":20})"
            << "8.4"
            << "You need an average SGPA of 9.66 over semesters 7 and 8"
            << "Semester 8 counted at 22 credits until its subjects are published.";

        const CgpaSoFar allDone = rows({"1", "2", "3", "4", "5", "6", "7", "8"}, wholeCourse,
                                       R"({"1":8,"2":8,"3":8,"4":8,"5":8,"6":8,
                                       "7":8,"8":8})",
                                       8);
        // With every semester done, a target at or below the CGPA is reached, and one above it has
        // no semesters left to make it up.
        QTest::newRow("course finished, reached") << allDone << wholeCourse << "7.9"
                                                  << "Already reached"
                                                  << "";
        QTest::newRow("course finished, short") << allDone << wholeCourse << "8.5"
                                                << "Not reachable: no semesters are left"
                                                << "";
    }

    void plans() {
        QFETCH(CgpaSoFar, soFar);
        QFETCH(QString, course);
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, note);
        const auto goal = targetCgpaFrom(target);
        QVERIFY(goal);
        // The target is parsed before planning; a plan exists for every row here.
        const auto plan = planTargetCgpa(soFar, Json::parse(toStdString(course)), *goal);
        QVERIFY(plan);
        QCOMPARE(targetPlanText(*plan), text);
        QCOMPARE(targetPlanNote(*plan), note);
    }

    // A lone row with 0 credits likewise gives no CGPA, so there is no plan.
    void noPlanWithoutAFullCgpa() {
        // A row without its SGPA gives no CGPA to plan from, as the calculator shows none.
        const CgpaSoFar missing = rows({"1", "2"}, R"({"1":22,"2":22})", R"({"1":8})", 2);
        QVERIFY(!planTargetCgpa(missing, parsed(wholeCourse), *targetCgpaFrom("8")));
        const CgpaSoFar noCredits = rows({"1"}, R"({"1":0})", R"({"1":8})", 1);
        QVERIFY(!planTargetCgpa(noCredits, parsed(wholeCourse), *targetCgpaFrom("8")));
    }

    // Accepted targets run from 0 to 10 with at most two decimals, and surrounding blanks and a
    // trailing point are allowed. Exponent forms are refused even when their value, such as 10 for
    // "1e1", lies in range.
    void targets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        for (const char* ok : {"8.5", "10", "0", " 7.25 ", "9."})
            QTest::newRow(ok) << QString(ok) << true;
        for (const char* bad : {"10.01", "-1", "abc", "", "8.555", "1e1", "1e2"})
            QTest::newRow(bad) << QString(bad) << false;
    }

    void targets() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(targetCgpaFrom(text).has_value(), accepted);
    }

    // One semester takes the singular. With several, commas separate them, and "and" alone, with
    // no comma, comes before the last.
    void semesterLists() {
        QCOMPARE(semesterListText({8}), "semester 8");
        QCOMPARE(semesterListText({7, 8}), "semesters 7 and 8");
        QCOMPARE(semesterListText({5, 6, 7, 8}), "semesters 5, 6, 7 and 8");
    }
};

// Generates a main() with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TargetCgpaTest)
#include "target_cgpa_test.moc"
