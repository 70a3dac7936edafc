// The home page's banners: the area, the turning strip, the picture kinds and a press.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/open_address.h"
#include "backend/banner_cache.h"
#include "core/preference_store.h"
#include "dashboard_fixture.h"
#include "pages/dashboard/conditional_notification_banner.h"
#include "pages/dashboard/image_button.h"
#include "pages/dashboard/notification_banner.h"
#include "support/accessibility_check.h"
#include "support/test_client.h"
#include "widgets/lottie_view.h"

#include <QFile>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
// The RPC path the banner area calls for its banner list.
constexpr auto bannersPath = "/rest/v1/rpc/get_active_banners";

// `count` banners, each with the same image address and an empty redirect. They are enough for the
// strip's own logic, which needs no download.
std::vector<BannerRecord> banners(int count) {
    std::vector<BannerRecord> list;
    for (int i = 0; i < count; ++i) list.push_back({"http://127.0.0.1:1/b.png", ""});
    return list;
}
}  // namespace

class DashboardBannersTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
    std::unique_ptr<MyApp> app_;
    // Every address handed to the replacement opener installed in `init`, in the order the opener
    // was called.
    QList<QUrl> opened_;

    // Shows a strip with a single banner whose redirect is `redirect`, at the size the area gives
    // a strip, and returns that banner's button.
    ImageButton* showButton(const QString& redirect) {
        auto* strip = new NotificationBanners({{"http://127.0.0.1:1/b.png", redirect}});
        strip->setFixedSize(333, 129);
        app_->navigator()->pushAndRemoveAll(new HostPage(strip));
        return strip->buttons().front();
    }

  private slots:
    // Runs before each test: clears stored preferences and the banner cache, and starts a fresh
    // server with the client pointed at it. It also replaces the address opener and starts an app
    // that has finished its splash screen.
    void init() {
        clearPreferenceStore();
        BannerCache::instance().resetForTesting();
        server_ = std::make_unique<FakeSupabaseServer>();
        installClientFor(*server_);
        opened_.clear();
        setAddressOpenerForTesting([this](const QUrl& url) {
            opened_ << url;
            // Records each address and reports failure only for the host fails.example.org, so one
            // test can take the path where an address cannot be launched.
            return url.host() != "fails.example.org";
        });
        app_ = std::make_unique<MyApp>();
        QVERIFY(settle(*app_));
    }
    // Undoes `init`: the opener goes back to the default, and the app is destroyed before the
    // client is detached and the server goes away.
    void cleanup() {
        setAddressOpenerForTesting({});
        app_.reset();
        BannerCache::instance().resetForTesting();
        installSupabase(nullptr);
        server_.reset();
    }

    void areaShowsNothingWithoutBanners() {
        server_->on("POST", bannersPath, 200, Json::parse(R"({"banners": []})"));
        auto* area = new ConditionalNotificationBanners;
        app_->navigator()->pushAndRemoveAll(new HostPage(area));
        // Waits until the list has been requested, then gives the empty answer time to be handled
        // before checking the area.
        QVERIFY(server_->waitForRequestsTo(bannersPath, 1));
        QTest::qWait(50);
        // With no banners the area takes no height and builds no strip.
        QCOMPARE(area->height(), 0);
        QVERIFY(!area->strip());
    }

    void areaHoldsTheStripInItsBand() {
        const QString base = server_->url().toString();
        server_->on(
            "POST", bannersPath, 200,
            Json{{"banners",
                  {{{"image_url", (base + "/a.png").toStdString()}, {"redirect_url", ""}},
                   {{"image_url", (base + "/b.JSON").toStdString()}, {"redirect_url", ""}}}}});
        QFile bolt(":/assets/animations/BoltAnimation2.json");
        QVERIFY(bolt.open(QIODevice::ReadOnly));
        server_->on("GET", "/b.JSON", FakeAnswer::raw(200, bolt.readAll(), "application/json"));
        // The first picture fails with 404, yet the strip must still appear.
        server_->on("GET", "/a.png", FakeAnswer::raw(404, "", "text/plain"));
        auto* area = new ConditionalNotificationBanners;
        app_->navigator()->pushAndRemoveAll(new HostPage(area));
        QTRY_VERIFY(area->strip());
        // The band is sized from a width of 370: 370 × 0.35 = 129.5, truncated to 129, and 370 ×
        // 0.9 = 333. This is the 333 × 129 size the other tests give their strips.
        QCOMPARE(area->height(), int(370 * 0.35));
        QCOMPARE(area->strip()->height(), area->height());
        QCOMPARE(area->strip()->width(), int(370 * 0.9));
        ZENMARK_VERIFY_ACCESSIBLE(area);
        // ".JSON" in capitals plays as an animation from the downloaded bytes.
        auto* animation = qobject_cast<LottieView*>(area->strip()->buttons()[1]->picture());
        QVERIFY(animation);
        QTRY_VERIFY(animation->isLoaded());
    }

    void oneBannerNeverMoves() {
        NotificationBanners strip(banners(1));
        // A single banner shows no dots. It counts as turning, but turning over leaves it at
        // position 0.
        QVERIFY(!strip.showsDots());
        QVERIFY(strip.isTurning());
        strip.turnOver();
        QCOMPARE(strip.position(), 0.0);
        NotificationBanners none(banners(0));
        QVERIFY(!none.isTurning());
        // An empty list gives a strip that does not turn and has no size.
        QCOMPARE(none.size(), QSize(0, 0));
    }

    void threeBannersSlideThenJumpBack() {
        auto* strip = new NotificationBanners(banners(3));
        strip->setFixedSize(333, 129);
        app_->navigator()->pushAndRemoveAll(new HostPage(strip));
        QVERIFY(strip->showsDots());
        strip->turnOver();
        QTest::qWait(100);
        // 100 ms after turning over, the position lies strictly between the first and second
        // banner, so the change is animated.
        QVERIFY(strip->position() > 0.0 && strip->position() < 1.0);  // sliding
        QTRY_COMPARE(strip->position(), 1.0);
        strip->turnOver();
        QTRY_COMPARE(strip->position(), 2.0);
        strip->turnOver();
        // Turning over from the last banner returns to 0 at once, with no slide back through
        // banner 2.
        QCOMPARE(strip->position(), 0.0);  // at once, no slide
    }

    void pressOpensAddressesAndScreens_data() {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("storedHtno");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("addressesOpened");
        // A web address is handed to the opener once and no page is pushed, so the host page stays
        // current.
        QTest::newRow("web address") << "https://example.org/news"
                                     << "245019660101"
                                     << "HostPage" << 1;
        QTest::newRow("screen") << "StudentBody"
                                << "245019660101"
                                << "StudentBody" << 0;
        QTest::newRow("search") << "SearchStudentScreen"
                                << "245019660101"
                                << "SearchStudentScreen" << 0;
        // Screen names must match in case: "studentbody" opens nothing.
        QTest::newRow("lower case name") << "studentbody"
                                         << "245019660101"
                                         << "HostPage" << 0;
        // Without a stored htno in the preferences, a screen redirect is ignored.
        QTest::newRow("no stored number") << "StudentRanking"
                                          << ""
                                          << "HostPage" << 0;
        QTest::newRow("empty") << ""
                               << "245019660101"
                               << "HostPage" << 0;
    }
    void pressOpensAddressesAndScreens() {
        QFETCH(QString, redirect);
        QFETCH(QString, storedHtno);
        if (!storedHtno.isEmpty()) {
            // The htno is stored only for rows that name one, so the "no stored number" row runs
            // with an empty store.
            openPreferenceStore()->setValue(PrefKey::hallTicketNumber, storedHtno);
        }
        ImageButton* button = showButton(redirect);
        button->click();
        // Compares the object name of the page on top with the row's "page" column.
        QTEST(app_->navigator()->currentPage()->objectName(), "page");
        QTEST(int(opened_.size()), "addressesOpened");
    }

    void anAddressThatCannotOpenIsOnlyAConsoleLine() {
        ImageButton* button = showButton("https://fails.example.org/x");
        // The warning must appear with exactly this text; if it is missing, QTest fails the test.
        QTest::ignoreMessage(QtWarningMsg, "Could not launch https://fails.example.org/x");
        button->click();
        QCOMPARE(int(opened_.size()), 1);
        // The failure is only logged; no message bar is shown to the user.
        QVERIFY(!app_->messageBars()->currentContent());
    }
};

QTEST_MAIN(DashboardBannersTest)
#include "dashboard_banners_test.moc"
