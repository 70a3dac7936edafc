// What the figures say to a screen reader, for ordinary and odd values: missing values are
// said to be missing, never read out as "nan", and nothing that takes no room is spoken.
#include "core/figure_words.h"

#include <QTest>

#include <cmath>

using namespace zenmark;

class FigureWordsTest : public QObject {
    Q_OBJECT

  private slots:
    // The calls run here in the _data function, and the slot below only compares strings. A gauge
    // reads two decimals, so 8.456 becomes 8.46. Credits read one decimal, and with a total of 0
    // the "of" part is dropped. NaN and infinity read as "not available".
    void gauges_data() {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sgpa") << figure_words::gauge("SGPA", 7.63, 10) << "SGPA 7.63 out of 10";
        QTest::newRow("rounded to the shown two places")
            << figure_words::gauge("CGPA", 8.456, 10) << "CGPA 8.46 out of 10";
        QTest::newRow("not a number")
            << figure_words::gauge("SGPA", NAN, 10) << "SGPA not available";
        QTest::newRow("credits") << figure_words::credits(132, 160) << "Credits 132.0 of 160.0";
        QTest::newRow("credits without a total") << figure_words::credits(20, 0) << "Credits 20.0";
        QTest::newRow("credits not a number")
            << figure_words::credits(INFINITY, 160) << "Credits not available";
    }
    void gauges() {
        QFETCH(QString, spoken);
        QFETCH(QString, expected);
        QCOMPARE(spoken, expected);
    }

    // Shares may be numbers or numeric text such as "23.08". A 0 share and the non-numeric "x" are
    // dropped. Passed comes first, then failed, then not attempted, whatever the key order. The
    // summary joins the parts with ", " and lower-cases every part but the first.
    void passSectionsSpeakPassesFirstAndSkipEmptyOnes() {
        const auto sections = pass_pie::showingSections(Json{{"fail_percentage", "23.08"},
                                                             {"pass_percentage", 75.42},
                                                             {"det_percentage", 0},
                                                             {"mal_percentage", "x"},
                                                             {"not_attempted_percentage", 1.5}});
        QCOMPARE(figure_words::passSections(sections),
                 QStringList({"Passed 75.42 %", "Failed 23.08 %", "Not attempted 1.5 %"}));
        QCOMPARE(figure_words::passSummary(sections),
                 QString("Passed 75.42 %, failed 23.08 %, not attempted 1.5 %"));
        // An answer without a pass share draws nothing; the words follow the drawing.
        QCOMPARE(figure_words::passSummary(pass_pie::showingSections(Json::object())),
                 QString("No data"));
    }

    // semesterPoints pads to two decimals (7.5 becomes "7.50"). semesterBacklogs numbers semesters
    // from 1 by index: 1 is singular and 0 reads "no backlogs". percentageBars trims labels (" CSE
    // " becomes "CSE") and stops at the shorter list, giving 2 parts for 3 labels. Its values are
    // not padded, so 72.5 stays "72.5".
    void partsOfTheOtherCharts_data() {
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("semester points")
            << figure_words::semesterPoints({{1, 8.68}, {3, 7.5}}, "SGPA")
            << QStringList({"Semester 1: SGPA 8.68", "Semester 3: SGPA 7.50"});
        QTest::newRow("backlogs, singular and none")
            << figure_words::semesterBacklogs({2, 1, 0})
            << QStringList(
                   {"Semester 1: 2 backlogs", "Semester 2: 1 backlog", "Semester 3: no backlogs"});
        QTest::newRow("bars, to the shorter list, a missing value said so")
            << figure_words::percentageBars({" CSE ", "ECE", "EEE"}, {72.5, NAN})
            << QStringList({"CSE: 72.5 %", "ECE: not available"});
    }
    void partsOfTheOtherCharts() {
        QFETCH(QStringList, spoken);
        QFETCH(QStringList, expected);
        QCOMPARE(spoken, expected);
    }

    // sentence joins its parts with ", ", and an empty list gives "No data".
    void aFigureWithoutPartsSaysSo() {
        QCOMPARE(figure_words::sentence({}), QString("No data"));
        QCOMPARE(figure_words::sentence({"Semester 1: SGPA 8.68", "Semester 2: SGPA 9.00"}),
                 QString("Semester 1: SGPA 8.68, Semester 2: SGPA 9.00"));
    }
};

QTEST_MAIN(FigureWordsTest)
#include "figure_words_test.moc"
