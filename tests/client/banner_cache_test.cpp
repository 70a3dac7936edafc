// The program-wide banner cache: a day's hits, what is and is not cached, failures.
#include "backend/banner_cache.h"
#include "backend/supabase_client.h"
#include "support/fake_supabase_server.h"
#include "support/json_compare.h"
#include "support/test_client.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

constexpr auto bannersPath = "/rest/v1/rpc/get_active_banners";
constexpr qint64 hourMs = 3600 * 1000;

const Json twoBanners = Json::parse(R"({"banners": [
    {"image_url": "img/a.png", "redirect_url": "StudentRanking"},
    {"image_url": "img/b.svg", "redirect_url": "StudentBody"}]})");

}  // namespace

// Every slot gets a new fake server and client, a reset cache singleton and a fake clock starting
// at 1,000,000 ms. This keeps cache state from leaking between slots.
class BannerCacheTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
    // The cache reads this through the lambda installed in init, and the tests move it forward by
    // hand.
    qint64 clockMs_ = 0;

    // One fetch through the cache, waited for.
    std::vector<BannerRecord> fetch() {
        // Empty until the callback runs, which tells "no answer yet" apart from an empty list.
        std::optional<std::vector<BannerRecord>> answer;
        BannerCache::instance().fetchBanners(
            this, [&answer](std::vector<BannerRecord> banners) { answer = std::move(banners); });
        // QVERIFY returns from the function it sits in, so it is wrapped in a lambda that is
        // called at once. That lets fetch still return a list after a timeout.
        [&] { QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); })); }();
        return answer.value_or(std::vector<BannerRecord>{});
    }

  private slots:
    void init() {
        server_ = std::make_unique<FakeSupabaseServer>();
        installClientFor(*server_);
        clockMs_ = 1'000'000;
        BannerCache::instance().resetForTesting();
        BannerCache::instance().setClockForTesting([this] { return clockMs_; });
    }
    void cleanup() {
        // The clock is cleared before the reset so the singleton keeps no lambda that captures
        // this test object.
        BannerCache::instance().setClockForTesting({});
        BannerCache::instance().resetForTesting();
        // The client is uninstalled before the server it points at is destroyed.
        installSupabase(nullptr);
        server_.reset();
    }

    void keepsTheListForADay() {
        server_->on("POST", bannersPath, 200, twoBanners);
        QCOMPARE(fetch().size(), size_t(2));
        QCOMPARE(server_->countTo(bannersPath), 1);
        // The RPC is sent with an empty JSON object as its body.
        QCOMPARE_JSON(server_->requestsTo(bannersPath).first().json, Json::object());

        // 86,340,000 ms have passed, still under 24 hours, so the cached list answers and no
        // request goes out.
        clockMs_ += 23 * hourMs + 59 * 60 * 1000;  // 23 whole hours
        const auto cached = fetch();
        QCOMPARE(cached.size(), size_t(2));
        QCOMPARE(cached[1].redirectUrl, QString("StudentBody"));
        QCOMPARE(server_->countTo(bannersPath), 1);

        // Exactly 86,400,000 ms have now passed, so the list is stale. A second request is sent,
        // and its empty answer replaces the list.
        clockMs_ += 60 * 1000;  // 24 whole hours since the fetch
        server_->on("POST", bannersPath, 200, Json::parse(R"({"banners": []})"));
        QVERIFY(fetch().empty());
        QCOMPARE(server_->countTo(bannersPath), 2);
    }

    void anEmptyListIsCachedButNullIsNot() {
        server_->on("POST", bannersPath, 200, Json::parse(R"({"banners": []})"));
        QVERIFY(fetch().empty());
        QVERIFY(fetch().empty());
        QCOMPARE(server_->countTo(bannersPath), 1);

        // Clearing both the cache and the recorded requests restarts the null case from nothing.
        BannerCache::instance().resetForTesting();
        server_->clearRequests();
        server_->on("POST", bannersPath, 200, Json::parse(R"({"banners": null})"));
        QVERIFY(fetch().empty());
        // A null banners value yields an empty result, but nothing is stored, so the next fetch
        // asks the server again.
        QVERIFY(!BannerCache::instance().hasCachedList());
        QVERIFY(fetch().empty());
        QCOMPARE(server_->countTo(bannersPath), 2);
    }

    // Each row is a failure: a bad status, a non-object answer, a non-list banners value, or a key
    // that is not text.
    void failuresGiveNothingAndKeepTheCache_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("server error") << 500 << R"({"message": "boom"})";
        QTest::newRow("banners not a list") << 200 << R"({"banners": {"a": 1}})";
        QTest::newRow("a key not a text")
            << 200 << R"({"banners": [{"image_url": 3, "redirect_url": ""}]})";
        QTest::newRow("answer not an object") << 200 << R"([1, 2])";
    }
    void failuresGiveNothingAndKeepTheCache() {
        QFETCH(int, status);
        QFETCH(QString, body);
        server_->on("POST", bannersPath, 200, twoBanners);
        QCOMPARE(fetch().size(), size_t(2));
        clockMs_ += 25 * hourMs;  // stale: the next build asks again
        server_->on("POST", bannersPath, status, Json::parse(body.toStdString()));
        // The failure must log this info message. An ignored message that never arrives also fails
        // the test.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Error fetching banners: .*"));
        QVERIFY(fetch().empty());
        // The stale list stays; a later fetch asks the server again.
        QVERIFY(BannerCache::instance().hasCachedList());
        server_->on("POST", bannersPath, 200, twoBanners);
        QCOMPARE(fetch().size(), size_t(2));
        // The three requests are the first fetch, the failed refresh, and the retry. The failure
        // did not renew the stale list's time.
        QCOMPARE(server_->countTo(bannersPath), 3);
    }
};

QTEST_GUILESS_MAIN(BannerCacheTest)
#include "banner_cache_test.moc"
