// The chart components as painted: gauge sweeps, pie sections and highlight, the line
// chart's modes, touch reach and cut-off, the bar charts' bars and tooltips, and when the
// animations restart.
#include "app/overlay_host.h"
#include "config/theme/fonts.h"
#include "config/theme/theme.h"
#include "core/gauge_math.h"
#include "support/accessibility_check.h"
#include "widgets/charts/bar_chart_sample11.h"
#include "widgets/charts/bar_chart_sample8.h"
#include "widgets/charts/bar_chart_sample9.h"
#include "widgets/charts/cred_guage_chart.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/charts/pie_chart.h"
#include "widgets/charts/pie_chart_sample2.h"
#include "widgets/charts/pie_chart_sample3.h"
#include "widgets/pressable.h"

#include <QLabel>
#include <QVBoxLayout>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <cmath>

using namespace zenmark;
using gauge_math::pi;

namespace {

// Compares red, green and blue separately with a strict bound and ignores alpha. With the default
// 40, a channel of 100 matches 139 but not 140.
bool near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) < tolerance && std::abs(a.green() - b.green()) < tolerance &&
           std::abs(a.blue() - b.blue()) < tolerance;
}

// toPoint rounds to the nearest pixel, so sample points land on whole pixels.
QColor pixel(const QImage& image, QPointF at) {
    return image.pixelColor(at.toPoint());
}

// A point on a circle, clockwise from three o'clock.
QPointF onCircle(QPointF center, double radius, double degrees) {
    // Screen y grows downward, so increasing degrees run clockwise: 90° is straight below the
    // centre and 270° straight above.
    const double radians = degrees * pi / 180;
    return center + QPointF(std::cos(radians), std::sin(radians)) * radius;
}

// Delivered synchronously with no buttons held, as a hover. The global position is mapped from the
// widget so that hit testing on either position agrees.
void moveMouse(QWidget* widget, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// A bare Leave event, the same as the pointer exiting the widget, delivered at once.
void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage();
}

}  // namespace

class ChartsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { loadAppFonts(); }

    void gradePointGaugeSweepsHalfTheTrackFor7_5() {
        GpaGuageChart gauge({7.5, "SGPA"});
        gauge.resize(300, 250);
        gauge.show();
        gauge.finishAnimation();
        // The expected sweeps fit a scale where each grade point above 5 adds 0.3π: 7.5 gives 2.5
        // × 0.3π = 0.75π, half of a 1.5π track, and 4.0 gives −1 × 0.3π.
        QVERIFY(std::abs(gauge.currentSweep() - 0.75 * pi) < 1e-9);
        QCOMPARE(gauge.currentNumberText(), QString("7.50"));
        const QImage image = grabbed(gauge);
        // The centre of the 300 × 250 widget. Samples are taken at radius 100 on the drawn arc.
        const QPointF center(150, 125);
        const QColor green = color(Palette::brandGreen);
        const QColor track = color(Palette::shimmerBase);
        // Filled from lower left (135°) clockwise to twelve o'clock (270°).
        for (double degrees : {150.0, 180.0, 200.0, 250.0}) {
            QVERIFY2(near(pixel(image, onCircle(center, 100, degrees)), green),
                     qPrintable(QString("green at %1°").arg(degrees)));
        }
        for (double degrees : {300.0, 0.0, 30.0}) {
            QVERIFY2(near(pixel(image, onCircle(center, 100, degrees)), track),
                     qPrintable(QString("track at %1°").arg(degrees)));
        }
        // The gap at the bottom stays empty.
        const QColor bottom = pixel(image, onCircle(center, 100, 90));
        // The gap must be neither the fill colour nor, within the tight tolerance of 10, the track
        // colour.
        QVERIFY(!near(bottom, green) && !near(bottom, track, 10));
    }

    void gradePointGaugeBelowTheScaleRunsBackIntoTheGap() {
        GpaGuageChart gauge({4.0, "SGPA"});
        gauge.resize(300, 250);
        gauge.show();
        gauge.finishAnimation();
        // Below the scale, the number still shows the actual value, even though the arc runs
        // backward.
        QCOMPARE(gauge.currentNumberText(), QString("4.00"));
        const QImage image = grabbed(gauge);
        // 0.3π (54°) counter-clockwise from 135°: into the gap, down to about 81°.
        QVERIFY(near(pixel(image, onCircle({150, 125}, 100, 100)), color(Palette::brandGreen)));
    }

    void gaugesRestartOnlyWhenTheirValueChanges() {
        GpaGuageChart gauge({8.0, "SGPA"});
        gauge.resize(300, 250);
        gauge.show();
        QVERIFY(gauge.isAnimating());
        gauge.finishAnimation();
        // Same value with a new label: no restart, and the number stays as it was.
        gauge.setData({8.0, "CGPA"});
        QVERIFY(!gauge.isAnimating());
        QCOMPARE(gauge.currentNumberText(), QString("8.00"));
        gauge.setData({9.0, "CGPA"});
        QVERIFY(gauge.isAnimating());
        QVERIFY(gauge.currentSweep() < 0.2 * pi);  // refills from empty
        // NaN empties the arc and shows "--" once the animation settles.
        gauge.setData({std::nan(""), "CGPA"});
        gauge.finishAnimation();
        QCOMPARE(gauge.currentNumberText(), QString("--"));
        QCOMPARE(gauge.currentSweep(), 0.0);

        // 80 of 160 credits fills half of the same 1.5π arc, 0.75π. The number shows one decimal.
        CredGuageChart credits({80, 160, color(Palette::brandGreen)});
        credits.resize(150, 130);
        credits.show();
        credits.finishAnimation();
        QCOMPARE(credits.currentNumberText(), QString("80.0"));
        const double sweep = credits.currentSweep();
        QVERIFY(std::abs(sweep - 0.75 * pi) < 1e-9);
        // A new total or colour alone keeps the arc and does not refill it; the number
        // still reads the credits earned.
        credits.setData({80, 320, color(Palette::alertRed)});
        QVERIFY(!credits.isAnimating());
        QCOMPARE(credits.currentSweep(), sweep);
        QCOMPARE(credits.currentNumberText(), QString("80.0"));
        credits.setData({100, 320, color(Palette::alertRed)});
        QVERIFY(credits.isAnimating());
    }

    void creditsGaugeWithoutAUsableTotalShowsAnEmptyArc() {
        // A total of 0 gives an empty arc, with no division by it; the number still reads the
        // earned 40.
        CredGuageChart credits({40, 0, color(Palette::infoBlue)});
        credits.resize(150, 130);
        credits.show();
        credits.finishAnimation();
        QCOMPARE(credits.currentSweep(), 0.0);
        QCOMPARE(credits.currentNumberText(), QString("40.0"));
        credits.grab();  // paints without fault
    }

    void animationsPauseWhileHidden() {
        GpaGuageChart gauge({9.5, "SGPA"});
        QVERIFY(!gauge.isAnimating());  // starts when first shown
        gauge.resize(300, 250);
        gauge.show();
        QVERIFY(gauge.isAnimating());
        // Hidden part-way through, the sweep holds where it stopped: it is unchanged 50 ms later
        // and resumes when shown again.
        QTest::qWait(50);
        gauge.hide();
        QVERIFY(!gauge.isAnimating());
        const double pausedAt = gauge.currentSweep();
        QTest::qWait(50);
        QCOMPARE(gauge.currentSweep(), pausedAt);
        gauge.show();
        QVERIFY(gauge.isAnimating());

        PieChart ring({75, 100, 75, 25});
        ring.resize(310, 360);
        ring.show();
        QVERIFY(ring.isAnimating());
        ring.finishAnimation();
        // The first field stays 75 while the others change, and there is no restart. Changing it
        // to 60 restarts the ring.
        ring.setData({75, 120, 90, 30});
        QVERIFY(!ring.isAnimating());
        ring.setData({60, 120, 72, 48});
        QVERIFY(ring.isAnimating());
    }

    void genderRingCoversTheMaleShareFromThreeOClock() {
        PieChart ring({75, 100, 75, 25});
        ring.resize(310, 360);
        ring.show();
        ring.finishAnimation();
        QCOMPARE(ring.legendTexts().value(2), QString("Female Students   : 25 (25.00 %)"));
        const QImage image = grabbed(ring);
        // The expected centre is (140, 120): an offset of (40, 20) plus the radius of 100.
        const QPointF center(40 + 100, 20 + 100);
        // A male share of 75 covers 270° clockwise from three o'clock, so points from 20° to 260°
        // are blue. 315° lies in the remaining quarter, which is pink.
        for (double degrees : {20.0, 100.0, 200.0, 260.0}) {
            QVERIFY(near(pixel(image, onCircle(center, 100, degrees)), color(Palette::infoBlue)));
        }
        QVERIFY(near(pixel(image, onCircle(center, 100, 315)), color(Palette::accentPink)));
    }

    void genderRingHoldsOddSharesWithinTheCircle() {
        // NaN, negative and above-100 shares must all give a finite sweep between 0 and 2π, a
        // legend without "nan", and a paint that completes.
        for (double share : {std::nan(""), -10.0, 120.0}) {
            PieChart ring({share, 10, 10, 0});
            ring.resize(310, 360);
            ring.show();
            ring.finishAnimation();
            QVERIFY(std::isfinite(ring.currentSweep()));
            QVERIFY(ring.currentSweep() >= 0 && ring.currentSweep() <= 2 * pi + 1e-9);
            QVERIFY(!ring.legendTexts().join(' ').contains("nan", Qt::CaseInsensitive));
            ring.grab();
        }
    }

    void pieWithAZeroSectionLeavesItOut() {
        PieChartSample3 pie({Json{{"fail_percentage", 50.0},
                                  {"det_percentage", 0},
                                  {"pass_percentage", 50.0},
                                  {"total_appeared", 60},
                                  {"pass_count", 30},
                                  {"fail_count", 30}}});
        pie.resize(330, 360);
        pie.show();
        pie.finishAnimation();
        // A 0 % section gets a null midpoint, meaning it has no place in the pie.
        QVERIFY(pie.sectionMidpoint(1).isNull());
        const QImage image = grabbed(pie);
        // Failed fills the lower half (from three o'clock clockwise), passed the upper; the
        // titles sit on the midpoints, so the colours are read beside them.
        const QPointF failedMiddle = pie.sectionMidpoint(0);
        const QPointF passedMiddle = pie.sectionMidpoint(3);
        QVERIFY(failedMiddle.y() > passedMiddle.y());
        // Failed and passed each take half of the circle, so their midpoints lie opposite each
        // other. The point halfway between them is the pie's centre, and either midpoint's
        // distance from it is the sampling radius.
        const QPointF center = (failedMiddle + passedMiddle) / 2;
        const double radius =
            std::hypot(failedMiddle.x() - center.x(), failedMiddle.y() - center.y());
        for (double degrees : {30.0, 60.0, 120.0, 150.0}) {
            QVERIFY(
                near(pixel(image, onCircle(center, radius, degrees)), color(Palette::alertRed)));
        }
        for (double degrees : {210.0, 240.0, 300.0, 330.0}) {
            QVERIFY(
                near(pixel(image, onCircle(center, radius, degrees)), color(Palette::brandGreen)));
        }
        // No detained (amber) pixel anywhere in the pie.
        const int pieBottom = int(pie.sectionMidpoint(0).y()) + 30;
        for (int y = 0; y < pieBottom; y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                QVERIFY(!near(image.pixelColor(x, y), color(Palette::accentAmber), 12));
            }
        }
    }

    void pointerOnASectionEnlargesItUntilItLeaves() {
        PieChartSample2 pie({Json{{"fail_percentage", 30.0}, {"pass_percentage", 70.0}}});
        pie.resize(330, 360);
        pie.show();
        pie.finishAnimation();
        const QPointF passed = pie.sectionMidpoint(3);
        // Hovering over the passed section (index 3) raises it from 30 to 40 pixels thick, while
        // failed stays at 30.
        moveMouse(&pie, passed);
        QCOMPARE(pie.highlightedSection(), 3);
        pie.finishAnimation();
        QCOMPARE(pie.currentThickness(3), 40.0);
        QCOMPARE(pie.currentThickness(0), 30.0);
        // A point near the corner lies outside every section, which clears the highlight.
        moveMouse(&pie, QPointF(2, 2));
        QCOMPARE(pie.highlightedSection(), -1);
        moveMouse(&pie, passed);
        // Leave clears the highlight even though the last move was over a section. After the
        // animation the thickness is back to 30.
        leave(&pie);
        QCOMPARE(pie.highlightedSection(), -1);
        pie.finishAnimation();
        QCOMPARE(pie.currentThickness(3), 30.0);
    }

    void pieWithNothingToShareDrawsWithoutFault() {
        PieChartSample2 pie({Json{{"fail_percentage", 0}, {"pass_percentage", 0}}});
        pie.resize(330, 360);
        pie.show();
        pie.finishAnimation();
        // With every share at zero, no section exists to be hit, even near the middle.
        moveMouse(&pie, QPointF(165, 100));
        QCOMPARE(pie.highlightedSection(), -1);
        const QImage image = grabbed(pie);
        QVERIFY(!image.isNull());
    }

    void lineChartModeSurvivesNewInputs() {
        LineChartSample2 chart({Json{{"1", "8.0"}, {"3", "8.4"}}, 8.2, std::nullopt});
        chart.resize(340, 420);
        chart.show();
        // The label names the mode being shown.
        QCOMPARE(chart.toggleLabel(), QString("SGPA"));
        chart.toggleMode();
        QVERIFY(chart.showCgpa());
        QCOMPARE(chart.toggleLabel(), QString("CGPA"));
        // New data, including a changed pass flag, keeps the CGPA mode chosen by the toggle.
        chart.setData({Json{{"2", "7.0"}}, 7.0, true});
        QVERIFY(chart.showCgpa());
    }

    void cgpaLineColourFollowsThePassFlag_data() {
        QTest::addColumn<int>("flag");  // -1 absent, 0 false, 1 true
        QTest::addColumn<QColor>("expected");
        QTest::newRow("absent") << -1 << color(Palette::alertRed);
        QTest::newRow("failed") << 0 << color(Palette::alertRed);
        QTest::newRow("passed") << 1 << color(Palette::accentAmber);
    }
    void cgpaLineColourFollowsThePassFlag() {
        QFETCH(int, flag);
        QFETCH(QColor, expected);
        std::optional<bool> hasPassed;
        // -1 leaves the optional empty, 0 sets false and 1 sets true.
        if (flag >= 0) hasPassed = flag == 1;
        LineChartSample2 chart({Json{{"1", 8.0}, {"3", 8.4}}, 8.2, hasPassed});
        // Two series: the CGPA line first and the SGPA line second, drawn on top. Both have one
        // point per semester. mainData holds only the SGPA series.
        const auto data = chart.cgpaData();
        QCOMPARE(int(data.size()), 2);
        QCOMPARE(data[0].color, expected);
        QCOMPARE(data[1].color, color(Palette::brandGreen));  // the SGPA line on top
        QCOMPARE(data[0].points.size(), data[1].points.size());
        QCOMPARE(chart.mainData().size(), size_t(1));
    }

    void lineChartTouchReachesTenPixels() {
        LineChartSample2 chart({Json{{"1", "6.5"}, {"4", "8.25"}}, 7.4, true});
        chart.resize(340, 420);
        chart.show();
        const QPointF point = chart.toPixel({4, 8.25});
        // 9 pixels from the point still hits it, and 11 does not, so the reach is 10 pixels. In
        // CGPA mode the same spot reports the CGPA 7.4 before the SGPA 8.25.
        QCOMPARE(chart.tooltipAt(point + QPointF(9, 0)), QStringList{"8.25"});
        QVERIFY(chart.tooltipAt(point + QPointF(11, 0)).isEmpty());
        chart.toggleMode();
        QCOMPARE(chart.tooltipAt(point), (QStringList{"7.4", "8.25"}));
    }

    void linePointsBelowTheScaleAreCutOffAtThePlot() {
        LineChartSample2 chart({Json{{"1", "4.2"}, {"2", "8.0"}}, 7.0, true});
        chart.resize(340, 420);
        chart.show();
        chart.finishAnimation();
        const QImage image = grabbed(chart);
        const QPointF low = chart.toPixel({1, 4.2});
        // 4.2 maps more than 10 pixels below the plot's bottom edge. No green there shows that the
        // line is clipped to the plot.
        QVERIFY(low.y() > chart.plotRect().bottom() + 10);
        QVERIFY(!near(pixel(image, low), color(Palette::brandGreen), 60));
        // 5 pixels below the 8.0 point is still green, so the line is drawn where it lies inside
        // the plot.
        QVERIFY(near(pixel(image, chart.toPixel({2, 8.0}) + QPointF(0, 5)),
                     color(Palette::brandGreen), 60));
    }

    void informationButtonsExplainTheirChart_data() {
        QTest::addColumn<bool>("lineChart");
        QTest::addColumn<QString>("body");
        QTest::newRow("line chart") << true
                                    << "This line chart represents your academic performance over "
                                       "semesters. The X-axis shows the semesters (1 to 8), while "
                                       "the Y-axis indicates your grades (SGPA/CGPA). Switch "
                                       "between SGPA and CGPA using the toggle button.";
        QTest::newRow("backlog chart")
            << false
            << "This line chart represents your academic performance over semesters. The X-axis "
               "shows the semesters (1 to 8), while the Y-axis indicates your backlog count in "
               "each semester. ";
    }
    void informationButtonsExplainTheirChart() {
        QFETCH(bool, lineChart);
        QFETCH(QString, body);
        QWidget window;
        window.resize(370, 760);
        auto* layout = new QVBoxLayout(&window);
        // Both charts are built with their default data; only the information button and its
        // dialog are used.
        QWidget* chart = lineChart ? static_cast<QWidget*>(new LineChartSample2)
                                   : static_cast<QWidget*>(new BarChartSample8);
        layout->addWidget(chart);
        auto* host = new OverlayHost(&window);
        window.show();
        ZENMARK_VERIFY_ACCESSIBLE(&window);
        Pressable* info = nullptr;
        // Both charts give their button the same tooltip text, and the loop keeps the last match.
        for (Pressable* control : chart->findChildren<Pressable*>()) {
            if (control->toolTip() == "Click to understand the line chart") info = control;
        }
        QVERIFY(info);
        info->click();
        // One click opens exactly one overlay. Its labels, in findChildren order, must be exactly
        // the title and the chart's own body text.
        QCOMPARE(host->layerCount(), 1);
        QWidget* dialog = host->topContent();
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        QCOMPARE(texts, (QStringList{"Understanding the Line Chart", body}));
        // Pressing "Got it!" closes the dialog and leaves the host with no layers.
        for (Pressable* action : dialog->findChildren<Pressable*>()) {
            if (action->accessibleName() == "Got it!") action->click();
        }
        QVERIFY(host->isEmpty());
    }

    void backlogBarsFollowTheirSemester() {
        // Bars are indexed by semester from 1, so index 1 (semester 2, absent) has height 0 and
        // index 4 is semester 5.
        BarChartSample8 chart({Json{{"1", "2"}, {"3", "1"}, {"5", "999"}}});
        chart.resize(340, 420);
        chart.show();
        chart.finishAnimation();
        const QRectF plot = chart.plotRect();
        QVERIFY(chart.barRect(0).height() > chart.barRect(2).height());
        QCOMPARE(chart.barRect(1).height(), 0.0);
        // Two backlogs fill 2/15 of the plot height, so the axis tops out at 15, and 999 is cut at
        // the plot's top.
        QVERIFY(std::abs(chart.barRect(0).height() - plot.height() * 2 / 15) < 0.5);
        QVERIFY(chart.barRect(4).top() >= plot.top());  // 999 is cut at the top
        // Tooltips show the raw value, even for the bar that is cut.
        QCOMPARE(chart.tooltipAt(chart.barRect(0).center()), QString("2"));
        QCOMPARE(chart.tooltipAt(chart.barRect(4).center()), QString("999"));
        QVERIFY(chart.tooltipAt(QPointF(1, 1)).isEmpty());
    }

    void horizontalBarsStayInTheirPlot() {
        // Four labels and three values give three categories. -5 and NaN get zero width, and 150
        // is capped at the plot's right edge. The tooltip still reads "150%".
        BarChartSample9 chart(
            {{"Negative", "Over", "NaN", "No value"}, {-5, 150, std::nan("")}, {}});
        chart.resize(340, 260);
        chart.show();
        QCOMPARE(chart.categoryCount(), 3);
        const QRectF plot = chart.plotRect();
        QCOMPARE(chart.barRect(0).width(), 0.0);
        QVERIFY(std::abs(chart.barRect(1).right() - plot.right()) < 0.5);
        QCOMPARE(chart.barRect(2).width(), 0.0);
        // The first category is at the top.
        QVERIFY(chart.barRect(0).top() < chart.barRect(1).top());
        QCOMPARE(chart.tooltipAt(chart.barRect(1).center()), QStringList{"150%"});
    }

    // A college name cut to its label column shows whole as the hover hint; a short one
    // shows none.
    void cutCategoryLabelsShowWhole() {
        const QString longName = "Deccan Valley Institute of Engineering";
        BarChartSample9 chart({{longName, "VIT"}, {80, 60}, {}});
        chart.resize(340, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Sends a tooltip help event 20 pixels left of the plot at the bar's row, on its label
        // column, and returns the text shown, or an empty string if none is shown.
        const auto hintAt = [&chart](int bar) {
            QToolTip::hideText();
            const QPoint at(int(chart.plotRect().left()) - 20,
                            int(chart.barRect(bar).center().y()));
            QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
            QApplication::sendEvent(&chart, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // (A hint leaves with a fade, so the label without one goes first.)
        QCOMPARE(hintAt(1), QString());
        QCOMPARE(hintAt(0), longName);
        QToolTip::hideText();
    }

    void distributionTooltipShowsShareAndCount() {
        BarChartSample11 chart({{"Sem 1", "Sem 2"},
                                {33.33, 50},
                                {60, 7},
                                "Semesters",
                                "Fail Percentage",
                                "Semester Performance",
                                color(Palette::alertRed),
                                70.0});
        chart.resize(340, 340);
        chart.show();
        // The tooltip shows the share and the count it implies: 33.33 % of 60 is 19.998, shown as
        // "20"; 50 % of 7 is 3.5, shown as "4".
        QCOMPARE(chart.tooltipAt(chart.barRect(0).center()), (QStringList{"33.33%", "20"}));
        QCOMPARE(chart.tooltipAt(chart.barRect(1).center()), (QStringList{"50.0%", "4"}));
        // Sixty categories in a short chart get thinner bars that do not overlap.
        QStringList labels;
        QList<double> values;
        QList<qint64> bases;
        for (int i = 0; i < 60; ++i) {
            labels << QString::number(i);
            values << 50;
            bases << 10;
        }
        // Sixty horizontal bars in 300 pixels of height.
        BarChartSample11 many({labels, values, bases, "", "", "", color(Palette::infoBlue), {}});
        many.resize(340, 300);
        many.show();
        // Each bar must start at or below the previous bar's bottom edge, so no two bars overlap.
        for (int i = 1; i < 60; ++i) QVERIFY(many.barRect(i).top() >= many.barRect(i - 1).bottom());
    }
};

QTEST_MAIN(ChartsTest)
#include "charts_test.moc"
