// The window, its named routes, the back action and the modal layers.
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "config/theme/theme.h"
#include "pages/intro/get_started_page.h"
#include "pages/intro/on_boarding_screen.h"
#include "pages/onboarding/user_info_1.h"
#include "pages/onboarding/user_role.h"
#include "pages/splash_screen.h"
#include "support/test_client.h"
#include "widgets/dialog_box.h"
#include "widgets/pressable.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace zenmark;
using namespace zenmark::testing;

// Each test builds its own MyApp, a fixed window with a navigator of pages and an overlay host for
// modal layers. It checks the window through its public calls, key and mouse events, and grabbed
// pictures.
class AppFrameTest : public QObject {
    Q_OBJECT

  private:
    // One fake server serves every test; init installs a fresh client for it before each one.
    FakeSupabaseServer server_;

    // A page that records the back action instead of closing.
    class BackRecorder : public Page {
      public:
        int backs = 0;
        // Counting instead of closing lets a test see how many back actions reached the page, and
        // keeps the page on the stack.
        void handleBack() override { ++backs; }
    };

  private slots:
    void init() {
        // Cleared so that preferences saved by one test cannot carry into the next.
        clearPreferenceStore();
        installClientFor(server_);
    }

    void windowIsFixedAndTitled() {
        MyApp app;
        QCOMPARE(app.minimumSize(), QSize(370, 760));
        QCOMPARE(app.maximumSize(), QSize(370, 760));
        QCOMPARE(app.size(), QSize(370, 760));
        QCOMPARE(app.windowTitle(), QString("Zenmark"));
        app.resize(500, 900);
        // The minimum and maximum are both 370×760, so a resize to 500×900 leaves the size
        // unchanged.
        QCOMPARE(app.size(), QSize(370, 760));
    }

    void firstPageIsTheSplash() {
        MyApp app;
        auto* splash = qobject_cast<SplashScreen*>(app.navigator()->currentPage());
        QVERIFY(splash);
        QCOMPARE(app.navigator()->depth(), 1);
        // Its first frame: the bolt's first frame, centred, with no widget built for it.
        QVERIFY(!splash->showsLaunchPicture());
        QVERIFY(splash->findChildren<QWidget*>().isEmpty());
        QImage expected(200, 200, QImage::Format_RGB32);
        expected.fill(color(Palette::background));
        // The expected picture is the first animation frame drawn over the page background, so its
        // clear pixels come out in the background colour.
        QPainter(&expected).drawImage(0, 0,
                                      QImage(":/assets/animations/BoltAnimation2-frame0.png"));
        // The 200×200 box is centred in the 370×760 window: (370 - 200) / 2 = 85 and (760 - 200) /
        // 2 = 280.
        const QImage frame = app.grab(QRect(85, 280, 200, 200)).toImage();
        QCOMPARE(frame.convertToFormat(QImage::Format_RGB32), expected);
    }

    void namedRoutesBuildTheirPages_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        QTest::newRow("getStarted") << "/getStartedScreen"
                                    << "GetStartedPage";
        QTest::newRow("onBorading") << "/onBoradingScreen"
                                    << "OnBoardingScreen";
        QTest::newRow("userInfo1") << "/userInfo1"
                                   << "UserInfo1";
        QTest::newRow("userRole") << "/userRole"
                                  << "UserRole";
        // Routes match their strings exactly: "/onBoradingScreen" is a route, this other spelling
        // is not, and a lower-case variant is refused as well.
        QTest::newRow("correct spelling is no route") << "/onBoardingScreen"
                                                      << "";
        QTest::newRow("case matters") << "/userrole"
                                      << "";
    }

    void namedRoutesBuildTheirPages() {
        QFETCH(QString, route);
        QFETCH(QString, page);
        MyApp app;
        Navigator* nav = app.navigator();
        // An unknown route logs a warning containing "No route". Expecting it keeps it out of the
        // output, and the test fails if the warning never comes.
        if (page.isEmpty()) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No route"));
        // pushNamed reports whether it pushed a page, which only the known routes do.
        QCOMPARE(nav->pushNamed(route), !page.isEmpty());
        if (page.isEmpty()) {
            QCOMPARE(nav->depth(), 1);
        } else {
            QCOMPARE(nav->depth(), 2);
            QCOMPARE(nav->currentPage()->pageName(), page);
        }
    }

    void replaceAndRemoveAllLeaveOnePage() {
        MyApp app;
        Navigator* nav = app.navigator();
        nav->push(new UserRole);
        nav->push(new UserInfo1);
        QPointer<Page> replaced = nav->currentPage();
        nav->replace(new GetStartedPage);
        // replace swaps the top page, so the stack stays at three: splash, UserRole and
        // GetStartedPage.
        QCOMPARE(nav->depth(), 3);
        // QTRY_VERIFY runs the event loop while it waits, so a deletion that comes after replace
        // returns is still seen.
        QTRY_VERIFY(replaced.isNull());  // the old page is deleted
        nav->pushNamedAndRemoveAll("/onBoradingScreen");
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->currentPage()->pageName(), QString("OnBoardingScreen"));
    }

    void escapeAndMouseBackAreTheBackAction() {
        MyApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto* page = new BackRecorder;
        app.navigator()->push(page);
        // Escape on the window and the mouse Back button each count as one back action on the top
        // page.
        QTest::keyClick(&app, Qt::Key_Escape);
        QCOMPARE(page->backs, 1);
        QTest::mousePress(page, Qt::BackButton);
        QCOMPARE(page->backs, 2);
    }

    void backClosesTheTopLayerFirst() {
        MyApp app;
        auto* page = new BackRecorder;
        app.navigator()->push(page);
        int closed = 0;
        app.overlays()->open(new QLabel("sheet"),
                             {OverlayHost::Kind::BottomSheet, true, [&closed] { ++closed; }});
        app.overlays()->open(new QLabel("dialog"), {OverlayHost::Kind::Dialog, false});
        QCOMPARE(app.overlays()->layerCount(), 2);
        app.back();  // the dialog does not allow dismissal: nothing happens
        QCOMPARE(app.overlays()->layerCount(), 2);
        // closeTop closes the top layer even when that layer does not allow dismissal.
        app.overlays()->closeTop();
        app.back();  // closes the sheet
        QCOMPARE(app.overlays()->layerCount(), 0);
        QCOMPARE(closed, 1);
        QCOMPARE(page->backs, 0);
        app.back();
        QCOMPARE(page->backs, 1);
    }

    void dialogActionsCloseTheDialogThenRun() {
        MyApp app;
        QString pressed;
        DialogBox* box = openDialog(app.navigator(), "Logout?", new QLabel("Sure?"),
                                    {{"Go Back", Qt::white, [&] { pressed = "back"; }},
                                     {"Proceed", Qt::red, [&] {
                                          pressed = "proceed";
                                          // Checked inside the action: the dialog is already
                                          // closed when the action runs.
                                          QCOMPARE(app.overlays()->layerCount(), 0);
                                      }}});
        QVERIFY(box);
        QCOMPARE(app.overlays()->topContent(), box);
        auto buttons = box->findChildren<Pressable*>();
        QCOMPARE(buttons.size(), 2);
        // The last of the two buttons is taken as Proceed.
        buttons.last()->click();
        QCOMPARE(pressed, QString("proceed"));
    }

    // The keyboard cannot reach the page under a layer: Tab cycles inside the top layer,
    // Space presses nothing behind it, and closing the layer gives the focus back.
    void layersKeepTheKeyboardInside() {
        MyApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // The splash lands on the introduction first; the test page goes on top of that.
        QTRY_VERIFY(!qobject_cast<SplashScreen*>(app.navigator()->currentPage()));
        auto* page = new BackRecorder;
        auto* pageLayout = new QVBoxLayout(page);
        int tilePresses = 0;
        QList<Pressable*> tiles;
        for (int i = 0; i < 3; ++i) {
            auto* tile = new Pressable;
            tile->setFixedHeight(40);
            tile->setOnPressed([&tilePresses] { ++tilePresses; });
            pageLayout->addWidget(tile);
            tiles << tile;
        }
        app.navigator()->push(page);
        // The tile focused before the layer opens is the one the focus must return to when the
        // layer closes.
        tiles[1]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tiles[1]);

        auto* box = new QWidget;
        auto* boxLayout = new QVBoxLayout(box);
        QList<Pressable*> actions;
        int actionPresses = 0;
        for (int i = 0; i < 2; ++i) {
            auto* action = new Pressable;
            action->setFixedHeight(40);
            action->setOnPressed([&actionPresses] { ++actionPresses; });
            boxLayout->addWidget(action);
            actions << action;
        }
        const auto focusInBox = [box] {
            QWidget* focused = QApplication::focusWidget();
            return focused == box || box->isAncestorOf(focused);
        };
        app.overlays()->open(box, {OverlayHost::Kind::Dialog});
        QTRY_VERIFY(focusInBox());

        QList<QWidget*> visited;
        for (int i = 0; i < 4; ++i) {
            // Keys go to the window handle, as a real key press would, so the app's own focus
            // handling decides where Tab lands.
            QTest::keyClick(app.windowHandle(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(app.windowHandle(), Qt::Key_Backtab);
            visited << QApplication::focusWidget();
        }
        // All seven stops, four forward and three back, land on the dialog's two actions, and both
        // actions are reached.
        for (QWidget* w : visited) QVERIFY(actions.contains(w));
        QVERIFY(visited.contains(actions[0]) && visited.contains(actions[1]));

        tiles[2]->setFocus();  // a page that grabs the focus late gets it taken back
        QTRY_VERIFY(focusInBox());
        // Space and Return each press the focused action once: two action presses, and none on the
        // tiles.
        QTest::keyClick(app.windowHandle(), Qt::Key_Space);
        QTest::keyClick(app.windowHandle(), Qt::Key_Return);
        QCOMPARE(tilePresses, 0);
        QCOMPARE(actionPresses, 2);

        app.overlays()->closeTop();
        // Closing the layer gives the focus back to the tile that had it before.
        QTRY_COMPARE(QApplication::focusWidget(), tiles[1]);
        QTest::keyClick(app.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tiles[2]);  // the page's own order again
    }

    void bottomSheetsStandOnTheSurfaceColour() {
        MyApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Since the sheet paints nothing, the colour seen inside it comes from what the overlay
        // host paints behind it.
        auto* sheet = new QWidget;  // paints nothing itself
        sheet->setFixedHeight(200);
        app.overlays()->open(sheet, {OverlayHost::Kind::BottomSheet});
        const QImage picture = app.grab().toImage();
        // The point lies at mid-width and inside the sheet, which spans y 560 to 760.
        const QColor middle = picture.pixelColor(185, 660);
        QCOMPARE(middle.rgb(), color(Palette::surface).rgb());
        // Above the sheet, at y 500, the page shows through dimmed rather than in the surface
        // colour.
        QVERIFY(picture.pixelColor(185, 500).rgb() !=
                color(Palette::surface).rgb());  // dimmed page
    }

    void overlaysStayInsideTheWindow() {
        MyApp app;
        auto* sheet = new QLabel("sheet");
        sheet->setFixedHeight(200);
        app.overlays()->open(sheet, {OverlayHost::Kind::BottomSheet});
        QCOMPARE(sheet->window(), &app);
        // A 200-px bottom sheet sits at y 760 - 200 = 560 and spans the full 370-px width.
        QCOMPARE(sheet->geometry(), QRect(0, 560, 370, 200));
        auto* panel = new QLabel("panel");
        app.overlays()->open(panel, {OverlayHost::Kind::SidePanel});
        // A side panel takes the full height but less than the whole width.
        QCOMPARE(panel->geometry().height(), 760);
        QVERIFY(panel->geometry().width() < 370);
    }
};

// Creates the QApplication that widgets need and runs each private slot as a test; the moc include
// follows because the Q_OBJECT class is declared in this file.
QTEST_MAIN(AppFrameTest)
#include "app_frame_test.moc"
