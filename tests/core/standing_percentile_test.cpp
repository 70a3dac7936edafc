#include "core/standing_percentile.h"

#include <QTest>

using namespace zenmark;

class StandingPercentileTest : public QObject {
    Q_OBJECT

  private slots:
    void percentOfScope_data();
    void percentOfScope();
};

void StandingPercentileTest::percentOfScope_data() {
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("text");

    QTest::newRow("first of many is top 1%") << "1"
                                             << "21600"
                                             << "Top 1%";
    QTest::newRow("exact hundredth") << "3"
                                     << "300"
                                     << "Top 1%";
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
    QTest::newRow("huge scope stays exact") << "4500000001"
                                            << "9000000000"
                                            << "Top 51%";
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
    QTest::newRow("missing rank") << ""
                                  << "10"
                                  << "";
    QTest::newRow("text from the server") << "null"
                                          << "10"
                                          << "";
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

QTEST_APPLESS_MAIN(StandingPercentileTest)
#include "standing_percentile_test.moc"
