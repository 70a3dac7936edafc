// The one pressable base as a user meets it: a press counts only where it is released, and a
// disabled control answers neither the mouse nor the keys.
#include "widgets/pressable.h"

#include <QTest>
#include <QVBoxLayout>

using namespace zenmark;

namespace {

// A window holding one pressable that counts its clicks.
struct Fixture {
    QWidget window;
    Pressable* control = new Pressable;
    int clicks = 0;

    Fixture() {
        window.resize(200, 120);
        auto* layout = new QVBoxLayout(&window);
        control->setFixedSize(100, 40);
        control->setOnPressed([this] { ++clicks; });
        layout->addWidget(control);
        layout->addStretch();
    }
};

}  // namespace

class PressableTest : public QObject {
    Q_OBJECT

  private slots:
    void releaseDecidesTheClick_data() {
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("released on the control") << QPoint(60, 20) << 1;
        QTest::newRow("dragged out to the right") << QPoint(140, 20) << 0;
        QTest::newRow("dragged out below") << QPoint(50, 70) << 0;
    }

    void releaseDecidesTheClick() {
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTest::mousePress(f.control, Qt::LeftButton, {}, {50, 20});
        QVERIFY(f.control->isDown());
        // The mouse stays grabbed by the pressed control, so the release reaches it even
        // outside its rectangle.
        QTest::mouseRelease(f.control, Qt::LeftButton, {}, releaseAt);
        QCOMPARE(f.clicks, clicks);
        QVERIFY(!f.control->isDown());
    }

    void keysPressAnEnabledControlOnly_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        for (const auto& [name, key] :
             {std::pair{"Space", Qt::Key_Space}, std::pair{"Return", Qt::Key_Return},
              std::pair{"Enter", Qt::Key_Enter}}) {
            QTest::newRow(qPrintable(QString("%1, enabled").arg(name))) << int(key) << true << 1;
            QTest::newRow(qPrintable(QString("%1, disabled").arg(name))) << int(key) << false << 0;
        }
    }

    void keysPressAnEnabledControlOnly() {
        QFETCH(int, key);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.control->setFocus();
        f.control->setEnabled(enabled);
        QTest::keyClick(f.control, Qt::Key(key));
        QCOMPARE(f.clicks, clicks);
        // Nor does a mouse click reach a disabled control.
        QTest::mouseClick(f.control, Qt::LeftButton, {}, {50, 20});
        QCOMPARE(f.clicks, enabled ? clicks + 1 : 0);
        f.control->click();  // the accessible "press" action obeys the same rule
        QCOMPARE(f.clicks, enabled ? clicks + 2 : 0);
    }
};

QTEST_MAIN(PressableTest)
#include "pressable_test.moc"
