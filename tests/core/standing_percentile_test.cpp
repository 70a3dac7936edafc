/*
 * Pins down two figures shown beside a rank. topPercentText turns a rank and a scope total, both
 * given as text, into "Top N%" with N rounded up, and rankedListSize decides whether a ranked list
 * is whole by comparing its row count with the pass, fail and detained counts. Both give nothing,
 * an empty text or no value, when an input is missing, of the wrong kind or out of range.
 */
#include "core/standing_percentile.h"

#include <QTest>

using namespace zenmark;

class StandingPercentileTest : public QObject {
    Q_OBJECT

  private slots:
    void percentOfScope_data();
    void percentOfScope();
    void rankedListSize_data();
    void rankedListSize();
};

void StandingPercentileTest::percentOfScope_data() {
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("text");

    // N is rank times 100 divided by total, rounded up: 1 of 21600 is about 0.005, which becomes
    // 1, so no one is shown Top 0%.
    QTest::newRow("first of many is top 1%") << "1"
                                             << "21600"
                                             << "Top 1%";
    QTest::newRow("exact hundredth") << "3"
                                     << "300"
                                     << "Top 1%";
    // 4 of 300 is 1.33, rounded up to 2; likewise 31 of 300 is 10.33, giving 11.
    QTest::newRow("just past a hundredth rounds up") << "4"
                                                     << "300"
                                                     << "Top 2%";
    QTest::newRow("rounds up, never down") << "31"
                                           << "300"
                                           << "Top 11%";
    QTest::newRow("last of the scope") << "300"
                                       << "300"
                                       << "Top 100%";
    QTest::newRow("alone in the scope") << "1"
                                        << "1"
                                        << "Top 100%";
    // 4500000001 of 9000000000 is just over 50, so 51; both numbers are past 32 bits.
    QTest::newRow("huge scope stays exact") << "4500000001"
                                            << "9000000000"
                                            << "Top 51%";
    // A rank above the total, a zero total and a rank below 1 each give no figure.
    QTest::newRow("rank above the total: no figure") << "301"
                                                     << "300"
                                                     << "";
    QTest::newRow("zero total") << "1"
                                << "0"
                                << "";
    QTest::newRow("rank zero") << "0"
                               << "10"
                               << "";
    QTest::newRow("negative") << "-2"
                              << "10"
                              << "";
    // Empty, "null" and "--" are not integers, so no figure is shown.
    QTest::newRow("missing rank") << ""
                                  << "10"
                                  << "";
    QTest::newRow("text from the server") << "null"
                                          << "10"
                                          << "";
    QTest::newRow("largest 64-bit scope stays exact") << "9223372036854775807"
                                                      << "9223372036854775807"
                                                      << "Top 100%";
    // Rank times 100 is 9223372036854775900, past the largest signed 64-bit value, yet the figure
    // stays exact: the quotient is just over 1, so 2.
    QTest::newRow("rank times 100 past 64 bits") << "92233720368547759"
                                                 << "9223372036854775807"
                                                 << "Top 2%";
    // A total that does not fit in 64 bits is refused, not clipped.
    QTest::newRow("beyond 64 bits: no figure") << "1"
                                               << "99999999999999999999"
                                               << "";
    QTest::newRow("placeholder rank") << "--"
                                      << "120"
                                      << "";
    // "300.0" is refused: totals must be integer text.
    QTest::newRow("real-number total") << "3"
                                       << "300.0"
                                       << "";
    // Surrounding spaces are ignored: 5 of 50 is exactly 10.
    QTest::newRow("padded numbers") << " 5 "
                                    << "50"
                                    << "Top 10%";
}

void StandingPercentileTest::percentOfScope() {
    QFETCH(QString, rank);
    QFETCH(QString, total);
    QFETCH(QString, text);
    QCOMPARE(topPercentText(rank, total), text);
}

void StandingPercentileTest::rankedListSize_data() {
    QTest::addColumn<QString>("stats");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("passedList");
    QTest::addColumn<int>("size");  // -1: no size

    const QString counts =
        R"({"total_students": 10, "pass_count": 6, "fail_count": 3, "det_count": 1})";
    // The passed list is whole only when its rows equal pass_count, 6 here.
    QTest::newRow("passed list, whole") << counts << 6 << true << 6;
    QTest::newRow("passed list cut short") << counts << 5 << true << -1;
    // A failed list is whole with fail_count rows (3) or with fail_count plus det_count rows (4).
    QTest::newRow("failed list of the failed alone") << counts << 3 << false << 3;
    QTest::newRow("failed list of all who did not pass") << counts << 4 << false << 4;
    QTest::newRow("failed list cut short") << counts << 2 << false << -1;
    // Counts must be JSON integers; text or a real gives no size.
    QTest::newRow("pass count as text") << R"({"pass_count": "6"})" << 6 << true << -1;
    QTest::newRow("pass count as a real") << R"({"pass_count": 6.0})" << 6 << true << -1;
    QTest::newRow("no counts") << "{}" << 6 << true << -1;
    QTest::newRow("stats not an object") << "[6]" << 6 << true << -1;
    // A pass_count of 0 gives no size even with 0 rows, so an empty list never counts as whole.
    QTest::newRow("empty list") << R"({"pass_count": 0})" << 0 << true << -1;
}

void StandingPercentileTest::rankedListSize() {
    QFETCH(QString, stats);
    QFETCH(int, rows);
    QFETCH(bool, passedList);
    QFETCH(int, size);
    const auto found =
        zenmark::rankedListSize(Json::parse(stats.toStdString()), size_t(rows), passedList);
    // value_or(-1) lets a missing size compare against the -1 rows.
    QCOMPARE(found.value_or(-1), (long long)size);
}

QTEST_APPLESS_MAIN(StandingPercentileTest)
#include "standing_percentile_test.moc"
