// What the charts draw from their inputs: values read, points, labels, tooltips, pie
// sections and legend rows, including the odd inputs a server or a user can send.
#include "core/chart_inputs.h"

#include <QTest>

#include <cmath>

using namespace zenmark;

Q_DECLARE_METATYPE(Json)

namespace {

// This lets the point vectors be compared against the QList columns of the data tables.
QList<QPointF> toList(const std::vector<QPointF>& points) {
    return QList<QPointF>(points.begin(), points.end());
}

}  // namespace

class ChartInputsTest : public QObject {
    Q_OBJECT

  private slots:
    // parseToDouble accepts numeric text, trimmed of surrounding blanks, and JSON reals including
    // 8.0; it refuses a JSON integer such as 9, "X", empty or blank text, words, "NaN", null,
    // booleans and objects.
    void sgpaValuesAreReadOnlyFromTextsAndReals_data() {
        QTest::addColumn<Json>("value");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<double>("expected");
        QTest::newRow("text") << Json("8.2") << true << 8.2;
        QTest::newRow("text with blanks") << Json(" 7.85 ") << true << 7.85;
        QTest::newRow("whole text") << Json("8") << true << 8.0;
        QTest::newRow("real") << Json(7.5) << true << 7.5;
        QTest::newRow("real without fraction") << Json(8.0) << true << 8.0;
        QTest::newRow("integer number") << Json(9) << false << 0.0;
        QTest::newRow("X") << Json("X") << false << 0.0;
        QTest::newRow("empty text") << Json("") << false << 0.0;
        QTest::newRow("blank text") << Json("   ") << false << 0.0;
        QTest::newRow("word") << Json("abc") << false << 0.0;
        QTest::newRow("NaN text") << Json("NaN") << false << 0.0;
        QTest::newRow("null") << Json(nullptr) << false << 0.0;
        QTest::newRow("boolean") << Json(true) << false << 0.0;
        QTest::newRow("object") << Json::object() << false << 0.0;
    }
    void sgpaValuesAreReadOnlyFromTextsAndReals() {
        QFETCH(Json, value);
        QFETCH(bool, usable);
        QFETCH(double, expected);
        const std::optional<double> read = line_chart::parseToDouble(value);
        QCOMPARE(read.has_value(), usable);
        // A value is compared only when one was read; refused rows check just that nothing came
        // back.
        if (usable) QCOMPARE(*read, expected);
    }

    // Points come from keys "1" to "8" in semester order; the integer in semester 3 is skipped
    // like any unusable value, and a missing semester leaves no point, so the line joins its
    // neighbours.
    void linePointsSkipUnusableSemestersAndBridgeGaps_data() {
        QTest::addColumn<Json>("semesterSgpa");
        QTest::addColumn<QList<QPointF>>("sgpa");
        QTest::newRow("integer-typed semester 3 skipped")
            << Json{{"1", "8.2"}, {"2", 7.5}, {"3", 9}} << QList<QPointF>{{1, 8.2}, {2, 7.5}};
        QTest::newRow("gap bridged")
            << Json{{"1", 8.0}, {"3", 8.4}} << QList<QPointF>{{1, 8.0}, {3, 8.4}};
        // Keys "9", "0" and "abc" are dropped, and the points are ordered by semester although the
        // object lists "9" first.
        QTest::newRow("keys outside 1..8 ignored, order by semester")
            << Json{{"9", "8.0"}, {"0", "7.0"}, {"abc", "6.0"}, {"8", "9.1"}, {"2", "6.5"}}
            << QList<QPointF>{{2, 6.5}, {8, 9.1}};
        // Values are not clamped: 4.2 and 11 are kept as given.
        QTest::newRow("values outside the axis kept")
            << Json{{"1", "4.2"}, {"2", "11"}} << QList<QPointF>{{1, 4.2}, {2, 11}};
        QTest::newRow("empty") << Json::object() << QList<QPointF>{};
        // Input that is not an object gives no points rather than an error.
        QTest::newRow("not an object") << Json::array({"8.0"}) << QList<QPointF>{};
    }
    void linePointsSkipUnusableSemestersAndBridgeGaps() {
        QFETCH(Json, semesterSgpa);
        QFETCH(QList<QPointF>, sgpa);
        const std::vector<QPointF> points = line_chart::sgpaPoints(semesterSgpa);
        QCOMPARE(toList(points), sgpa);
        // The CGPA line spans exactly the semesters that have an SGPA.
        QList<QPointF> flat;
        for (const QPointF& point : sgpa) flat << QPointF(point.x(), 7.9);
        QCOMPARE(toList(line_chart::cgpaPoints(points, 7.9)), flat);
    }

    void semestersWithoutSgpaAreTheBacklogOnes() {
        // "X" and null mark a semester held without an SGPA; numbers, even odd ones, do not,
        // and neither do semesters the record does not hold.
        const Json sgpa = {{"1", "X"},   {"2", "8.1"}, {"3", nullptr}, {"4", 9},
                           {"5", " x "}, {"9", "X"},   {"7", true}};
        // Semesters 1, 3 and 5 hold "X", null and " x ", so the mark is matched after trimming and
        // in either case; "9" lies outside 1..8, and a boolean does not count.
        QCOMPARE(line_chart::semestersWithoutSgpa(sgpa), (std::vector<int>{1, 3, 5}));
        // Input that is not an object gives an empty list.
        QVERIFY(line_chart::semestersWithoutSgpa(Json::array({"X"})).empty());
    }

    // A NaN or infinite CGPA gives no line at all.
    void cgpaLineNeedsAFiniteCgpa() {
        const std::vector<QPointF> sgpa{{1, 8.0}};
        QVERIFY(line_chart::cgpaPoints(sgpa, std::nan("")).empty());
        QVERIFY(line_chart::cgpaPoints(sgpa, INFINITY).empty());
    }

    // Grade labels show whole values from 5 to 10 by truncation, so 7.6 gives 7 and 9.99 gives 9;
    // one-digit labels get two leading blanks, and values below 5 and NaN show nothing. Semester
    // labels show 1 to 8 by truncation, and nothing for 0, for 9 and above, or for NaN.
    void axisLabels_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("semester");
        QTest::newRow("7.6") << 7.6 << "  7"
                             << "7";
        QTest::newRow("5") << 5.0 << "  5"
                           << "5";
        QTest::newRow("9.99") << 9.99 << "  9"
                              << "";
        QTest::newRow("10") << 10.0 << "10"
                            << "";
        QTest::newRow("4.9") << 4.9 << ""
                             << "4";
        QTest::newRow("0") << 0.0 << ""
                           << "";
        QTest::newRow("1.9") << 1.9 << ""
                             << "1";
        QTest::newRow("8") << 8.0 << "  8"
                           << "8";
        QTest::newRow("9") << 9.0 << "  9"
                           << "";
        QTest::newRow("NaN") << std::nan("") << ""
                             << "";
    }
    void axisLabels() {
        QFETCH(double, value);
        QFETCH(QString, grade);
        QFETCH(QString, semester);
        QCOMPARE(line_chart::leftTitleWidgets(value), grade);
        QCOMPARE(line_chart::bottomTitleWidgets(value), semester);
    }

    // The slots are semesters 1 to 8 in order: "2" gives 2, missing 2 gives 0, "1" gives 1, "2.0",
    // "-1" and "abc" give 0, "999" gives 999, and the integer 3 is kept; key "9" is ignored, and
    // non-object input gives eight zeros.
    void backlogCountsReadWholeNumberTexts() {
        const Json counts{{"1", "2"},   {"3", "1"},   {"4", "2.0"}, {"5", "-1"},
                          {"6", "abc"}, {"7", "999"}, {"8", 3},     {"9", "5"}};
        QCOMPARE(bar_chart::semesterBacklogs(counts),
                 (std::vector<long long>{2, 0, 1, 0, 0, 0, 999, 3}));
        QCOMPARE(bar_chart::semesterBacklogs(Json::object()), std::vector<long long>(8, 0));
        QCOMPARE(bar_chart::semesterBacklogs(Json("2")), std::vector<long long>(8, 0));
    }

    // The drawn count is the smallest of the three lengths, with a base count of -1 left out of
    // that minimum: for example 5, 3 and -1 give 3, while 5, 5 and 1 give 1.
    void barsDrawTheShorterList_data() {
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("percentages");
        QTest::addColumn<int>("baseCounts");
        QTest::addColumn<int>("drawn");
        QTest::newRow("equal") << 4 << 4 << -1 << 4;
        QTest::newRow("fewer percentages") << 5 << 3 << -1 << 3;
        QTest::newRow("fewer labels") << 2 << 6 << -1 << 2;
        QTest::newRow("fewer base counts") << 5 << 5 << 1 << 1;
        QTest::newRow("empty") << 0 << 0 << 0 << 0;
    }
    void barsDrawTheShorterList() {
        QFETCH(int, labels);
        QFETCH(int, percentages);
        QFETCH(int, baseCounts);
        QFETCH(int, drawn);
        QCOMPARE(bar_chart::drawableCount(labels, percentages, baseCounts), drawn);
    }

    void barTooltips_data() {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<QString>("sample9");
        QTest::addColumn<QString>("sample11Value");
        QTest::addColumn<QString>("sample11Count");
        QTest::addColumn<double>("drawn");
        // For 72.5 of 80, the short tooltip truncates to 72%, the long one keeps at least one
        // decimal (72.5%), and the count is 0.725 × 80 = 58.
        QTest::newRow("72.5") << 72.5 << qint64(80) << "72%"
                              << "72.5%"
                              << "58" << 72.5;
        QTest::newRow("whole 50") << 50.0 << qint64(7) << "50%"
                                  << "50.0%"
                                  << "4" << 50.0;
        QTest::newRow("33.33 of 60") << 33.33 << qint64(60) << "33%"
                                     << "33.33%"
                                     << "20" << 33.33;
        QTest::newRow("99.9") << 99.9 << qint64(10) << "99%"
                              << "99.9%"
                              << "10" << 99.9;
        // 12.5% of 4 is 0.5, which gives 1, and 50% of 7 is 3.5, which gives 4, while the negative
        // row's -0.5 gives -1; halves round away from zero.
        QTest::newRow("12.5 of 4 rounds half up") << 12.5 << qint64(4) << "12%"
                                                  << "12.5%"
                                                  << "1" << 12.5;
        QTest::newRow("base 0") << 40.0 << qint64(0) << "40%"
                                << "40.0%"
                                << "0" << 40.0;
        // The drawn height is clamped to 0..100, while the tooltips show the value as given.
        QTest::newRow("above range") << 150.0 << qint64(10) << "150%"
                                     << "150.0%"
                                     << "15" << 100.0;
        QTest::newRow("negative") << -5.0 << qint64(10) << "-5%"
                                  << "-5.0%"
                                  << "-1" << 0.0;
        // NaN shows dashes in every tooltip and is drawn at 0.
        QTest::newRow("NaN") << std::nan("") << qint64(10) << "--%"
                             << "--%"
                             << "--" << 0.0;
    }
    void barTooltips() {
        QFETCH(double, percentage);
        QFETCH(qint64, base);
        QFETCH(QString, sample9);
        QFETCH(QString, sample11Value);
        QFETCH(QString, sample11Count);
        QFETCH(double, drawn);
        QCOMPARE(bar_chart::sample9Tooltip(percentage), sample9);
        QCOMPARE(bar_chart::sample11TooltipValue(percentage), sample11Value);
        QCOMPARE(bar_chart::sample11TooltipCount(percentage, base), sample11Count);
        QCOMPARE(bar_chart::drawnPercentage(percentage), drawn);
    }

    // Sections always come back five strong, in the fixed order checked below.
    void pieSections_data() {
        QTest::addColumn<Json>("stats");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("titles");
        // Values may be reals, integers or numeric text, and the title keeps the source's
        // spelling: "3.50" gives 3.50%, the real 1.0 gives 1.0%, and the integer 72 gives 72%.
        QTest::newRow("all five") << Json{{"fail_percentage", 18.5},
                                          {"det_percentage", "3.50"},
                                          {"mal_percentage", 1.0},
                                          {"pass_percentage", 72},
                                          {"not_attempted_percentage", 5.0}}
                                  << QList<double>{18.5, 3.5, 1, 72, 5}
                                  << QStringList{"18.5%", "3.50%", "1.0%", "72%", "5.0%"};
        // A missing key gives value 0 and an empty title, and that holds for passed too.
        QTest::newRow("missing keys draw nothing, passed included")
            << Json{{"fail_percentage", 12.5}} << QList<double>{12.5, 0, 0, 0, 0}
            << QStringList{"12.5%", "", "", "", ""};
        QTest::newRow("texts that are not numbers take the defaults")
            << Json{{"fail_percentage", "abc"},
                    {"pass_percentage", nullptr},
                    {"det_percentage", true}}
            << QList<double>{0, 0, 0, 0, 0} << QStringList{"", "", "", "", ""};
        QTest::newRow("integer and text not-attempted share")
            << Json{{"pass_percentage", "90"}, {"not_attempted_percentage", 10}}
            << QList<double>{0, 0, 0, 90, 10} << QStringList{"", "", "", "90%", "10%"};
        // Zero, negative and "NaN" values all give 0 with no title, so only positive values are
        // shown.
        QTest::newRow("all zero") << Json{{"fail_percentage", 0}, {"pass_percentage", 0.0}}
                                  << QList<double>{0, 0, 0, 0, 0}
                                  << QStringList{"", "", "", "", ""};
        QTest::newRow("negative and NaN texts")
            << Json{{"fail_percentage", -4.0}, {"pass_percentage", "NaN"}}
            << QList<double>{0, 0, 0, 0, 0} << QStringList{"", "", "", "", ""};
        // Input that is not an object still yields all five sections, each with value 0 and no
        // title.
        QTest::newRow("not an object: nothing arrived, nothing drawn")
            << Json::array() << QList<double>{0, 0, 0, 0, 0} << QStringList{"", "", "", "", ""};
    }
    void pieSections() {
        QFETCH(Json, stats);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, titles);
        const std::vector<pass_pie::Section> sections = pass_pie::showingSections(stats);
        QCOMPARE(int(sections.size()), 5);
        const pass_pie::Status order[] = {pass_pie::Status::failed, pass_pie::Status::detained,
                                          pass_pie::Status::malpractice, pass_pie::Status::passed,
                                          pass_pie::Status::notAttempted};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(sections[size_t(i)].status == order[i]);
            QCOMPARE(sections[size_t(i)].value, values[i]);
            QCOMPARE(sections[size_t(i)].title, titles[i]);
        }
    }

    // Strength, Passed and Failed rows always appear; Detained, Not-Attempted and Malpractice
    // appear only when present and not zero, and the strength comes from the key passed in, so
    // total_appeared 60 wins over total_students 999 in the second row.
    void pieLegendRows_data() {
        QTest::addColumn<Json>("stats");
        QTest::addColumn<QString>("strengthKey");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("optional rows only when not zero")
            << Json{{"total_students", 120}, {"pass_count", 98},         {"fail_count", 22},
                    {"det_count", 0},        {"not_attempted_count", 3}, {"mal_count", 2}}
            << "total_students"
            << QStringList{"Strength 120", "Passed 98", "Failed 22", "Not-Attempted 3",
                           "Malpractice 2"};
        QTest::newRow("strength from total_appeared, null optional rows left out")
            << Json{{"total_appeared", 60}, {"total_students", 999}, {"pass_count", 50},
                    {"fail_count", 10},     {"det_count", nullptr},  {"mal_count", 1}}
            << "total_appeared"
            << QStringList{"Strength 60", "Passed 50", "Failed 10", "Malpractice 1"};
        // Counts accept integers and digit text such as "7"; "x" and the real 4.5 read as 0, and
        // so does a missing strength key.
        QTest::newRow("missing or odd counts show 0")
            << Json{{"pass_count", "x"}, {"fail_count", 4.5}, {"det_count", "7"}}
            << "total_students" << QStringList{"Strength 0", "Passed 0", "Failed 0", "Detained 7"};
    }
    void pieLegendRows() {
        QFETCH(Json, stats);
        QFETCH(QString, strengthKey);
        QFETCH(QStringList, rows);
        QStringList shown;
        // Each row is flattened to "label count", so the whole legend, order included, compares as
        // one list.
        for (const auto& row : pass_pie::legendRows(stats, strengthKey.toStdString())) {
            shown << row.label + ' ' + QString::number(row.count);
        }
        QCOMPARE(shown, rows);
    }
};

QTEST_GUILESS_MAIN(ChartInputsTest)
#include "chart_inputs_test.moc"
