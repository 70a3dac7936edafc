// Which semesters count as new results between the stored record and a fresh one, and the
// notice that names them.
#include "core/new_results.h"

#include <QTest>

using namespace zenmark;

// Registers Json so whole records can be passed as QTest data columns.
Q_DECLARE_METATYPE(zenmark::Json)

namespace {

// A record with one entry per "semester:sgpa" pair; "-" leaves the SGPA out, "null" makes
// it null.
Json recordOf(const QStringList& semesters) {
    // Every entry gets the same backlogs and an empty subject list, so only the semester number
    // and the SGPA vary. The SGPA is always stored as text.
    Json entries = Json::array();
    for (const QString& pair : semesters) {
        const QString number = pair.section(':', 0, 0);
        const QString sgpa = pair.section(':', 1);
        Json entry = {{"semester", number.toInt()}, {"backlogs", "0"}, {"subjects", Json::array()}};
        if (sgpa == "null") {
            entry["sgpa"] = nullptr;
        } else if (sgpa != "-") {
            entry["sgpa"] = sgpa.toStdString();
        }
        entries.push_back(entry);
    }
    return Json{{"Htno", 245019660101LL}, {"semester_data", entries}};
}

}  // namespace

class NewResultsTest : public QObject {
    Q_OBJECT

  private slots:
    void findsSemestersWithNewResults_data() {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<Json>("fresh");
        QTest::addColumn<QList<int>>("expected");
        // Semesters 1 to 3 have values, while semester 4 still shows "X", meaning no value yet.
        const Json four = recordOf({"1:8.1", "2:7.9", "3:8.0", "4:X"});

        // Without a stored record nothing is new, even though the fresh record has four semesters.
        QTest::newRow("no stored record") << Json() << four << QList<int>{};
        QTest::newRow("the same record") << four << four << QList<int>{};
        QTest::newRow("one more semester")
            << four << recordOf({"1:8.1", "2:7.9", "3:8.0", "4:X", "5:8.3"}) << QList<int>{5};
        // A semester the stored record lacks is news even when its SGPA is still X.
        QTest::newRow("a new semester without an SGPA")
            << four << recordOf({"1:8.1", "2:7.9", "3:8.0", "4:X", "5:X"}) << QList<int>{5};
        QTest::newRow("X becomes a value")
            << four << recordOf({"1:8.1", "2:7.9", "3:8.0", "4:6.2"}) << QList<int>{4};
        // "1: " gives a blank SGPA. Blank, null and missing all count as no value, so each gaining
        // a value is news.
        QTest::newRow("empty, null or missing becomes a value")
            << recordOf({"1: ", "2:null", "3:-"}) << recordOf({"1:7", "2:8", "3:9"})
            << QList<int>{1, 2, 3};
        // Only no-value → value, or a semester never seen before, counts. Losing a value or
        // changing one does not.
        QTest::newRow("a value becomes X is not news")
            << four << recordOf({"1:8.1", "2:7.9", "3:X", "4:X"}) << QList<int>{};
        QTest::newRow("a changed value is not news")
            << four << recordOf({"1:8.1", "2:7.9", "3:9.0", "4:X"}) << QList<int>{};
        // A lowercase x also counts as no value. Semester 1 stays x and is not news, and only the
        // new semester 2 is reported.
        QTest::newRow("X in small letters is no value")
            << recordOf({"1:x"}) << recordOf({"1:x", "2:x"}) << QList<int>{2};
        // The list comes out sorted whatever the fresh order. Semesters 6 and 5 are new, and 4
        // goes from X to 7.5.
        QTest::newRow("several, in ascending order")
            << recordOf({"1:8.1", "4:X"}) << recordOf({"6:7", "1:8.1", "4:7.5", "5:X"})
            << QList<int>{4, 5, 6};
        QTest::newRow("a vanished semester is not news")
            << four << recordOf({"1:8.1", "2:7.9"}) << QList<int>{};
        // With duplicates in the stored record, the later entry (8.0) is the one compared, so a
        // fresh 8.0 is not news.
        QTest::newRow("the later duplicate counts")
            << recordOf({"1:X", "1:8.0"}) << recordOf({"1:8.0"}) << QList<int>{};

        Json textNumbers = four;
        for (Json& entry : textNumbers["semester_data"]) {
            // Semester numbers written as decimal text match the integer ones.
            entry["semester"] = std::to_string(entry["semester"].get<int>());
        }
        QTest::newRow("numbers as text are the same semesters")
            << four << textNumbers << QList<int>{};

        Json odd = four;
        // The text "five", the real 2.5, a missing number and a non-object entry are all skipped
        // rather than reported or failing.
        odd["semester_data"].push_back({{"semester", "five"}, {"sgpa", "8"}});
        odd["semester_data"].push_back({{"semester", 2.5}, {"sgpa", "8"}});
        odd["semester_data"].push_back({{"sgpa", "8"}});
        odd["semester_data"].push_back("not an entry");
        QTest::newRow("entries without a semester number are left out")
            << four << odd << QList<int>{};
        // A stored record without semester_data makes every fresh semester news. This differs from
        // having no stored record at all.
        QTest::newRow("no semester data before")
            << Json{{"Htno", 1}} << recordOf({"1:8"}) << QList<int>{1};
        // Fresh semester_data that is not an array yields no news.
        QTest::newRow("odd semester data now")
            << four << Json{{"Htno", 1}, {"semester_data", "?"}} << QList<int>{};
    }
    void findsSemestersWithNewResults() {
        QFETCH(Json, stored);
        QFETCH(Json, fresh);
        QTEST(newResultSemesters(stored, fresh), "expected");
    }

    void namesTheSemesters_data() {
        QTest::addColumn<QList<int>>("semesters");
        QTest::addColumn<QString>("message");
        // An empty list gives an empty message. One semester uses the singular, and several are
        // joined with commas and an "and" before the last.
        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("one") << QList<int>{5} << "New results: Semester 5";
        QTest::newRow("two") << QList<int>{5, 6} << "New results: Semesters 5 and 6";
        QTest::newRow("three") << QList<int>{4, 5, 6} << "New results: Semesters 4, 5 and 6";
        QTest::newRow("four") << QList<int>{1, 2, 3, 8} << "New results: Semesters 1, 2, 3 and 8";
    }
    void namesTheSemesters() {
        QFETCH(QList<int>, semesters);
        QTEST(newResultsMessage(semesters), "message");
    }
};

QTEST_MAIN(NewResultsTest)
#include "new_results_test.moc"
