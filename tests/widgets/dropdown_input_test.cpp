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

#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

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

// A page that counts its back actions and holds one drop-down over a tile.
class FieldPage : public Page {
  public:
    explicit FieldPage(bool searchable) {
        auto* layout = new QVBoxLayout(this);
        field = new CustomDropdownButton(entries({"2019", "2020", "2021"}),
                                         [this](auto v) { chosen = v; },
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
