// The drop-down's open list under real input: clicks and keys delivered to the window, the
// way the platform delivers them, not to a widget directly.
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "config/theme/fonts.h"
#include "support/test_client.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/pressable.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

std::vector<DropdownEntry> entries(const QStringList& values) {
    std::vector<DropdownEntry> result;
    for (const QString& v : values) result.push_back({v, v});
    return result;
}

// Where row `row` of the open list is, in the window's coordinates.
QPoint rowCentre(CustomDropdownButton* field, int row) {
    QWidget* rows = field->menuList()->findChild<QScrollArea*>()->widget();
    return rows->mapTo(field->window(),
                       QPoint(rows->width() / 2,
                              row * DropdownMenuList::rowHeight + DropdownMenuList::rowHeight / 2));
}

QPoint fieldCentre(CustomDropdownButton* field) {
    return field->mapTo(field->window(), QPoint(field->width() / 2, field->height() / 2 + 8));
}

void clickInWindow(QWidget* window, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

// A wheel turn as the platform delivers it: to the window, which finds the widget under it
// and, as for any event from the system, lets it travel up to the parents that take it.
void wheelInWindow(QWidget* window, QPoint at, int angle) {
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window->windowHandle(), &wheel);  // sendEvent would clear the mark
}

QScrollArea* listScroll(CustomDropdownButton* field) {
    return field->menuList()->findChild<QScrollArea*>();
}

// Whether row `row` of the open list lies whole inside the list's visible part.
bool rowInView(CustomDropdownButton* field, int row) {
    QScrollArea* scroll = listScroll(field);
    const QRect box(0, row * DropdownMenuList::rowHeight, 1, DropdownMenuList::rowHeight);
    const QRect shown =
        QRect(scroll->widget()->mapTo(scroll->viewport(), box.topLeft()), box.size());
    return scroll->viewport()->rect().contains(shown);
}

// A page that counts its back actions and holds one drop-down over a tile.
class FieldPage : public Page {
  public:
    explicit FieldPage(bool searchable, QStringList values = {"2019", "2020", "2021"}) {
        auto* layout = new QVBoxLayout(this);
        field = new CustomDropdownButton(entries(values), [this](auto v) { chosen = v; },
                                         {searchable, "Year", "Select year"});
        layout->addWidget(field, 0, Qt::AlignHCenter);
        tile = new Pressable;
        tile->setFixedHeight(300);
        tile->setOnPressed([this] { ++tilePresses; });
        layout->addWidget(tile);
        layout->addStretch();
    }
    void handleBack() override { ++backs; }

    CustomDropdownButton* field;
    Pressable* tile;
    std::optional<QString> chosen;
    int backs = 0;
    int tilePresses = 0;
};

}  // namespace

class DropdownInputTest : public QObject {
    Q_OBJECT

  private:
    FakeSupabaseServer server_;

    std::unique_ptr<MyApp> showApp() {
        auto app = std::make_unique<MyApp>();
        app->show();
        if (!QTest::qWaitForWindowExposed(app.get())) return nullptr;
        // The splash lands on the introduction first; test pages go on top of that.
        if (!QTest::qWaitFor(
                [&app] { return app->navigator()->currentPage()->pageName() != "SplashScreen"; }))
            return nullptr;
        return app;
    }

  private slots:
    void initTestCase() { loadAppFonts(); }

    void init() {
        clearPreferenceStore();
        installClientFor(server_);
    }

    void clickOnARowChoosesItAndPressesNothingBelow_data() {
        QTest::addColumn<bool>("searchable");
        QTest::newRow("plain list") << false;
        QTest::newRow("searchable list") << true;
    }

    void clickOnARowChoosesItAndPressesNothingBelow() {
        QFETCH(bool, searchable);
        const auto app = showApp();
        QVERIFY(app);
        auto* page = new FieldPage(searchable);
        app->navigator()->push(page);
        QTRY_VERIFY(page->field->isVisible());

        clickInWindow(app.get(), fieldCentre(page->field));
        QVERIFY(page->field->isMenuOpen());
        const QPoint row = rowCentre(page->field, 1);
        QVERIFY(
            page->tile->geometry().contains(page->mapFrom(app.get(), row)));  // the list hides it
        clickInWindow(app.get(), row);

        QCOMPARE(page->chosen, std::optional<QString>("2020"));
        QCOMPARE(page->field->text(), QString("2020"));
        QVERIFY(!page->field->isMenuOpen());
        QCOMPARE(page->tilePresses, 0);
    }

    void clickOnTheFieldOfAnOpenListClosesIt() {
        const auto app = showApp();
        QVERIFY(app);
        auto* page = new FieldPage(false);
        app->navigator()->push(page);
        QTRY_VERIFY(page->field->isVisible());
        clickInWindow(app.get(), fieldCentre(page->field));
        QVERIFY(page->field->isMenuOpen());
        clickInWindow(app.get(), fieldCentre(page->field));
        QVERIFY(!page->field->isMenuOpen());
        clickInWindow(app.get(), QPoint(185, 700));  // outside both: still closed, no reopening
        QVERIFY(!page->field->isMenuOpen());
        QVERIFY(!page->chosen);
    }

    // In a dialog, a row that hangs out of the dialog's box is still the list's, not a tap on
    // the dim layer that closes the dialog.
    void rowOutsideADialogBoxChoosesWithoutClosingTheDialog() {
        const auto app = showApp();
        QVERIFY(app);
        std::optional<QString> chosen;
        auto* box = new QWidget;
        box->setFixedHeight(90);
        auto* layout = new QVBoxLayout(box);
        auto* field = new CustomDropdownButton(entries({"CSE", "ECE", "EEE", "MEC"}),
                                               [&chosen](auto v) { chosen = v; },
                                               {false, "Department", "Select"});
        layout->addWidget(field, 0, Qt::AlignHCenter);
        app->overlays()->open(box, {OverlayHost::Kind::Dialog});
        QTRY_VERIFY(field->isVisible());

        clickInWindow(app.get(), fieldCentre(field));
        QVERIFY(field->isMenuOpen());
        const QPoint row = rowCentre(field, 3);
        QVERIFY(!box->geometry().contains(box->parentWidget()->mapFrom(app.get(), row)));
        clickInWindow(app.get(), row);

        QCOMPARE(chosen, std::optional<QString>("MEC"));
        QCOMPARE(app->overlays()->layerCount(), 1);
    }

    // Thirty entries are more than the list's half window holds: it scrolls by wheel, shows a
    // thin bar, follows the keyboard's highlight and reopens at the chosen row.
    void aLongListScrolls_data() {
        QTest::addColumn<bool>("searchable");
        QTest::newRow("plain list") << false;
        QTest::newRow("searchable list") << true;
    }

    void aLongListScrolls() {
        QFETCH(bool, searchable);
        const auto app = showApp();
        QVERIFY(app);
        QStringList values;
        for (int i = 1; i <= 30; ++i) values << QStringLiteral("Entry %1").arg(i);
        auto* page = new FieldPage(searchable, values);
        app->navigator()->push(page);
        QTRY_VERIFY(page->field->isVisible());
        clickInWindow(app.get(), fieldCentre(page->field));
        QVERIFY(page->field->isMenuOpen());

        QScrollArea* scroll = listScroll(page->field);
        QCOMPARE(scroll->widget()->height(), 30 * DropdownMenuList::rowHeight);
        QScrollBar* bar = scroll->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->width() <= 8);
        QCOMPARE(bar->value(), 0);

        // The wheel over the list scrolls it to its end, and the last row takes a click.
        const QPoint overList =
            page->field->menuList()->mapTo(app.get(), page->field->menuList()->rect().center());
        for (int turn = 0; turn < 40 && bar->value() < bar->maximum(); ++turn)
            wheelInWindow(app.get(), overList, -120);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(rowInView(page->field, 29));
        clickInWindow(app.get(), rowCentre(page->field, 29));
        QCOMPARE(page->chosen, std::optional<QString>("Entry 30"));
        QCOMPARE(page->tilePresses, 0);

        // Opened again, the list shows the chosen row.
        clickInWindow(app.get(), fieldCentre(page->field));
        QVERIFY(page->field->isMenuOpen());
        if (searchable) {
            // An emptied search lists every entry again.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QCOMPARE(page->field->menuList()->rowCount(), 30);
        } else {
            QVERIFY(rowInView(page->field, 29));
            QVERIFY(bar->value() > 0);
        }

        // The keys walk to the top; the highlight never leaves the visible part.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            const int row = page->field->menuList()->highlighted();
            QVERIFY2(rowInView(page->field, row), qPrintable(QString::number(row)));
        }
        QCOMPARE(page->field->menuList()->highlighted(), 0);
        QCOMPARE(bar->value(), 0);
        for (int step = 0; step < 20; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(rowInView(page->field, 20));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(page->chosen, std::optional<QString>("Entry 21"));
    }

    void escapeClosesTheOpenListInsteadOfGoingBack_data() {
        QTest::addColumn<bool>("searchable");
        QTest::newRow("plain list") << false;
        QTest::newRow("searchable list") << true;
    }

    void escapeClosesTheOpenListInsteadOfGoingBack() {
        QFETCH(bool, searchable);
        const auto app = showApp();
        QVERIFY(app);
        auto* page = new FieldPage(searchable);
        app->navigator()->push(page);
        QTRY_VERIFY(page->field->isVisible());
        clickInWindow(app.get(), fieldCentre(page->field));
        QVERIFY(page->field->isMenuOpen());

        QTest::keyClick(app->windowHandle(), Qt::Key_Escape);
        QVERIFY(!page->field->isMenuOpen());
        QCOMPARE(page->backs, 0);
        QTest::keyClick(app->windowHandle(), Qt::Key_Escape);  // now it is the back action
        QCOMPARE(page->backs, 1);
    }
};

QTEST_MAIN(DropdownInputTest)
#include "dropdown_input_test.moc"
