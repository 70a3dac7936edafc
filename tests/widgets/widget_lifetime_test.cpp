// Widgets that hold something running (a download, an animation clock) and let go of it.
#include "support/fake_supabase_server.h"
#include "widgets/network_image.h"
#include "widgets/shimmer.h"

#include <QTest>

using namespace zenmark;

class WidgetLifetimeTest : public QObject {
    Q_OBJECT

  private slots:
    // A page connects lambdas to the picture's state; deleting the picture mid-download must
    // not run them from inside its destructor.
    void pictureDeletedWhileLoadingReportsNothing() {
        testing::FakeSupabaseServer server;
        server.on("GET", "/pictures/slow.png", testing::FakeAnswer::never());
        auto* picture = new NetworkImage(server.url().resolved(QUrl("/pictures/slow.png")));
        QVERIFY(server.waitForRequestsTo("/pictures/slow.png", 1));
        QCOMPARE(picture->state(), NetworkImage::State::Loading);
        QObject page;
        int reports = 0;
        connect(picture, &NetworkImage::stateChanged, &page, [&reports] { ++reports; });

        delete picture;
        QTest::qWait(20);
        QCOMPARE(reports, 0);
    }

    // The shared clock wakes the app 60 times a second; it runs only while a shimmer shows.
    void shimmerClockRunsOnlyWhileAShimmerShows() {
        ShimmerClock& clock = ShimmerClock::instance();
        QVERIFY(!clock.isRunning());
        QWidget page;
        auto* first = new ShimmerBox(&page);
        auto* second = new ShimmerBox(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(clock.isRunning());

        first->hide();
        QVERIFY(clock.isRunning());  // the second still shows
        delete second;               // gone without being hidden first
        QVERIFY(!clock.isRunning());
        first->show();
        QVERIFY(clock.isRunning());
        page.hide();
        QVERIFY(!clock.isRunning());
    }
};

QTEST_MAIN(WidgetLifetimeTest)
#include "widget_lifetime_test.moc"
