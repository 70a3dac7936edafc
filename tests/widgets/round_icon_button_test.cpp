// The round icon button's looks, on the painted pixels: the tint under the icon follows hover,
// press and focus, the keyboard focus adds the amber ring, and a disabled button shows neither.
#include "widgets/round_icon_button.h"
#include "config/theme/theme.h"

#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

using namespace zenmark;

namespace {

// A button on the page background; the tint is white at alpha 25 (50 pressed).
struct Fixture {
    QWidget window;
    RoundIconButton* button;
    QWidget* other;
    Fixture() {
        window.resize(120, 120);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, color(Palette::background));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        button = new RoundIconButton(PlatformIcon::refresh, color(Palette::textPrimary), 48,
                                     {QColor(255, 255, 255, 25), 4, 14}, &window);
        button->setGeometry(10, 10, 48, 48);
        // Something else holds the focus at first, as on a page.
        other = new QWidget(&window);
        other->setGeometry(70, 70, 20, 20);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setFocus();
        window.show();
    }
    // A pixel inside the disc but off the icon, and one on the focus ring.
    QColor tintPixel() { return window.grab().toImage().pixelColor(10 + 8, 10 + 24); }
    QColor ringPixel() { return window.grab().toImage().pixelColor(10 + 24, 10 + 4); }
};

int lightness(QColor c) {
    return c.lightness();
}

}  // namespace

class RoundIconButtonTest : public QObject {
    Q_OBJECT

  private slots:
    void tintAndRingFollowTheState() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.other->hasFocus());
        const int plain = lightness(f.tintPixel());
        QCOMPARE(f.button->tintShown().alpha(), 0);

        QEnterEvent enter(QPointF(24, 24), QPointF(34, 34), QPointF(34, 34));
        QApplication::sendEvent(f.button, &enter);
        QVERIFY(f.button->isHovered());
        const int hovered = lightness(f.tintPixel());
        QVERIFY(hovered > plain);

        QTest::mousePress(f.button, Qt::LeftButton, {}, {24, 24});
        QCOMPARE(f.button->tintShown().alpha(), 50);
        QVERIFY(lightness(f.tintPixel()) > hovered);
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, {24, 24});

        f.button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.button->hasFocus());
        const QColor ring = f.ringPixel();
        QVERIFY2(std::abs(ring.red() - 0xF8) < 40 && std::abs(ring.green() - 0xBD) < 40 &&
                     ring.blue() < 90,
                 qPrintable(ring.name()));

        f.button->setEnabled(false);
        QCOMPARE(f.button->tintShown().alpha(), 0);
        QCOMPARE(lightness(f.tintPixel()), plain);
    }
};

QTEST_MAIN(RoundIconButtonTest)
#include "round_icon_button_test.moc"
