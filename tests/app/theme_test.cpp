// Text scale bands and role sizes.
#include "config/theme/theme.h"
#include "config/theme/fonts.h"

#include <QLabel>
#include <QTest>

using namespace zenmark;

// Each slot reads the text theme for a window width. The expected scale factor is that width
// divided by a base width chosen by its band, with the width first held to at least 1 and at most
// 990.
class ThemeTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row pins a band edge. For example, 370 is the first width to use the 380 base, giving
    // 370/380 ≈ 0.974, while 369.9 still divides by 390.
    void scaleFactorFollowsTheWidthBands_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("factor");
        QTest::newRow("narrow") << 300.0 << 300.0 / 400;
        QTest::newRow("360 uses 390") << 360.0 << 360.0 / 390;
        QTest::newRow("369.9 still 390") << 369.9 << 369.9 / 390;
        QTest::newRow("370 switches to 380") << 370.0 << 370.0 / 380;
        QTest::newRow("409 uses 380") << 409.0 << 409.0 / 380;
        QTest::newRow("410 uses 375") << 410.0 << 410.0 / 375;
        QTest::newRow("579") << 579.0 << 579.0 / 375;
        QTest::newRow("580 drops to 400") << 580.0 << 580.0 / 400;
        QTest::newRow("989") << 989.0 << 989.0 / 400;
        QTest::newRow("990 and wider stay at 990/400") << 990.0 << 990.0 / 400;
        // Widths above 990 are held at 990, so 4000 gives the same 990/400 = 2.475 as 990 itself.
        QTest::newRow("very wide") << 4000.0 << 990.0 / 400;
        // Widths of zero or less are treated as 1, so the factor stays 1/400 = 0.0025 rather than
        // zero or negative.
        QTest::newRow("zero stays positive") << 0.0 << 1.0 / 400;
        QTest::newRow("negative stays positive") << -50.0 << 1.0 / 400;
    }

    void scaleFactorFollowsTheWidthBands() {
        QFETCH(double, width);
        QFETCH(double, factor);
        QCOMPARE(textScaleFactor(width), factor);
        // Even at a held width, the smallest role must come out with a positive point size.
        QVERIFY(getAppTextTheme(width).label7.size > 0);
    }

    void rolesAtTheFixedWindowWidth() {
        // At 370 the factor is 370/380 ≈ 0.97368, so every role's size shrinks slightly below the
        // number in its name.
        const AppTextTheme t = getAppTextTheme(370);
        const double sizes[] = {t.display28.size,  t.display24.size,  t.display20.size,
                                t.headline16.size, t.headline14.size, t.body11.size,
                                t.body10.size,     t.body9.size,      t.label8.size,
                                t.label7.size};
        // Each expected size is the role's nominal size times 370/380, rounded to three places;
        // for example, 11 × 0.97368 ≈ 10.711. That rounding is why the tolerance is 0.0005.
        const double expected[] = {27.263, 23.368, 19.474, 15.579, 13.632,
                                   10.711, 9.737,  8.763,  7.789,  6.816};
        for (int i = 0; i < 10; ++i)
            QVERIFY2(std::abs(sizes[i] - expected[i]) < 0.0005,
                     qPrintable(QString::number(sizes[i])));
    }

    void themeReadsTheWindowWidth() {
        QWidget window;
        window.resize(600, 800);
        // The widget overload reads the window's width. 600 falls in the band whose base is 400,
        // so display28 is 28 × 1.5 = 42.
        QCOMPARE(AppTheme::darkThemeMode(&window).text.display28.size, 28 * 600.0 / 400);
        // The border colours are fixed palette entries that do not depend on the width passed in.
        QCOMPARE(AppTheme::darkThemeMode(370).field.focusedBorder, color(Palette::accentAmber));
        QCOMPARE(AppTheme::darkThemeMode(370).field.disabledBorder, color(Palette::alertRed));
    }

    // The app names its fonts before it registers the typeface, after its first frame.
    void aFontLaidOutBeforeTheTypefaceIsRegisteredGetsItAfter() {
        QWidget window;
        window.setFont(getAppTextTheme(370).body11.font());
        QLabel label("Semester 1", &window);
        label.adjustSize();
        // Before registration, the requested family resolves to some fallback face.
        QVERIFY(QFontInfo(label.font()).family() != QString("Rounded Mplus 1c"));
        const int widthBefore = label.sizeHint().width();

        // The label's font is not set again after this, so any change must come from the
        // registration alone.
        loadAppFonts();
        QCOMPARE(QFontInfo(label.font()).family(), QString("Rounded Mplus 1c"));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) != widthBefore);
    }

    void typefaceLoadsWithARealBold() {
        // Loading again keeps this slot from depending on an earlier slot having loaded the fonts.
        loadAppFonts();
        QCOMPARE(appFontFamily(), QString("Rounded Mplus 1c"));
        // The bold request must resolve to the same family with an upright style and a matched
        // weight of Bold.
        const QFont bold = getAppTextTheme(370).body11.font(true);
        QCOMPARE(QFontInfo(bold).family(), QString("Rounded Mplus 1c"));
        QCOMPARE(QFontInfo(bold).style(), QFont::StyleNormal);
        QCOMPARE(QFontInfo(bold).weight(), int(QFont::Bold));
    }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
