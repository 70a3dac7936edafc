// The gauges' and the gender ring's angles and numbers.
#include "core/gauge_math.h"

#include <QTest>

#include <cmath>

using namespace zenmark;
using gauge_math::pi;

class GaugeMathTest : public QObject {
    Q_OBJECT

  private slots:
    // The sweep is 0.3π per grade point above 5, so 10 fills 1.5π. 7.5 gives 2.5 × 0.3π = 0.75π.
    // There is no clamping: 4 gives -0.3π and 11 gives 1.8π. 8.57 gives 3.57 × 0.3π.
    void gradePointSweepAndNumber_data() {
        QTest::addColumn<double>("gpa");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5 is empty") << 5.0 << 0.0 << "5.00";
        QTest::newRow("10 is the full track") << 10.0 << 1.5 * pi << "10.00";
        QTest::newRow("7.5 is half") << 7.5 << 0.75 * pi << "7.50";
        QTest::newRow("4 runs back into the gap") << 4.0 << -0.3 * pi << "4.00";
        QTest::newRow("11 overlaps the track") << 11.0 << 1.8 * pi << "11.00";
        QTest::newRow("8.57") << 8.57 << 0.3 * pi * 3.57 << "8.57";
    }
    void gradePointSweepAndNumber() {
        QFETCH(double, gpa);
        QFETCH(double, sweep);
        QFETCH(QString, shown);
        // gpaNumberAt inverts the sweep, 5 + sweep / 0.3π, so the target angle must read back as
        // the row's number to two decimals.
        const double target = gauge_math::gpaTargetSweep(gpa);
        QVERIFY(std::abs(target - sweep) < 1e-9);
        // The number is read back from the angle and lands on the input.
        QCOMPARE(gauge_math::gpaText(gauge_math::gpaNumberAt(target)), shown);
        // At the start of the fill the gauge reads 5.00.
        QCOMPARE(gauge_math::gpaText(gauge_math::gpaNumberAt(0)), QString("5.00"));
    }

    // The sweep is 1.5π × earned / total: 80 of 160 gives 0.75π. 200 of 160 overshoots 1.5π
    // unclamped. A total of 0 or a NaN earned gives sweep 0, which reads back as "0.0".
    void creditsSweepAndNumber_data() {
        QTest::addColumn<double>("earned");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half") << 80.0 << 160.0 << 0.75 * pi << "80.0";
        QTest::newRow("132 of 160") << 132.0 << 160.0 << 1.5 * pi * 132 / 160 << "132.0";
        QTest::newRow("more than the total") << 200.0 << 160.0 << 1.5 * pi * 200 / 160 << "200.0";
        QTest::newRow("total 0") << 40.0 << 0.0 << 0.0 << "0.0";
        QTest::newRow("NaN earned") << std::nan("") << 160.0 << 0.0 << "0.0";
    }
    void creditsSweepAndNumber() {
        QFETCH(double, earned);
        QFETCH(double, total);
        QFETCH(double, sweep);
        QFETCH(QString, shown);
        const double target = gauge_math::creditsTargetSweep(earned, total);
        // Finiteness is checked first, so a division by a zero total or a NaN cannot slip past as
        // a failed tolerance check.
        QVERIFY(std::isfinite(target));
        QVERIFY(std::abs(target - sweep) < 1e-9);
        QCOMPARE(gauge_math::creditsText(gauge_math::creditsNumberAt(target, total)), shown);
    }

    // The share is a percentage of a full turn, 2π × share / 100, held to the range 0 to 2π. 75
    // gives 1.5π, 120 stops at 2π, and both -10 and NaN give 0.
    void ringSweepHoldsTheShareWithinAFullTurn_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("sweep");
        QTest::newRow("75") << 75.0 << 1.5 * pi;
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("100") << 100.0 << 2 * pi;
        QTest::newRow("120") << 120.0 << 2 * pi;
        QTest::newRow("-10") << -10.0 << 0.0;
        QTest::newRow("NaN") << std::nan("") << 0.0;
    }
    void ringSweepHoldsTheShareWithinAFullTurn() {
        QFETCH(double, share);
        QFETCH(double, sweep);
        QVERIFY(std::abs(gauge_math::ringTargetSweep(share) - sweep) < 1e-9);
    }

    // Non-finite numbers are shown as "--". A negative or NaN total gives sweep 0. drawableSweep
    // turns 50 into exactly a full turn, 2π, and NaN into 0.
    void textsOfNumbersThatAreNotFinite() {
        QCOMPARE(gauge_math::gpaText(std::nan("")), QString("--"));
        QCOMPARE(gauge_math::creditsText(INFINITY), QString("--"));
        QCOMPARE(gauge_math::creditsTargetSweep(40, -10), 0.0);
        QCOMPARE(gauge_math::creditsTargetSweep(40, std::nan("")), 0.0);
        QCOMPARE(gauge_math::drawableSweep(50.0), 2 * pi);
        QCOMPARE(gauge_math::drawableSweep(std::nan("")), 0.0);
    }

    // At 10% progress the value stays under 0.05, and at 90% it is past 0.95, with about 0.5 at
    // the middle. That is a slow start, a fast middle and a slow finish that lands on 1.
    void fillEasingStartsSlowAndEndsOnTarget() {
        const QEasingCurve curve = gauge_math::fillEasing();
        QCOMPARE(curve.valueForProgress(0), 0.0);
        QVERIFY(std::abs(curve.valueForProgress(1) - 1.0) < 1e-6);
        QVERIFY(std::abs(curve.valueForProgress(0.5) - 0.5) < 0.02);
        QVERIFY(curve.valueForProgress(0.1) < 0.05);
        QVERIFY(curve.valueForProgress(0.9) > 0.95);
    }
};

// These checks need no GUI application.
QTEST_GUILESS_MAIN(GaugeMathTest)
#include "gauge_math_test.moc"
