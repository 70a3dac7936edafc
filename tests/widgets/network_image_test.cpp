// The banner's picture: NetworkImage from a server, as the home page's banners fetch theirs.
// An SVG stays vectors whatever the server calls it, a broken one shows the error, and a
// server that never answers cannot keep a banner loading for ever.
#include "widgets/network_image.h"
#include "config/theme/motion.h"
#include "config/theme/theme.h"
#include "support/fake_supabase_server.h"

#include <QElapsedTimer>
#include <QTest>

using namespace zenmark;
using zenmark::testing::FakeAnswer;
using zenmark::testing::FakeSupabaseServer;

namespace {

// A banner-shaped SVG: one red field edge to edge.
constexpr auto redBanner =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100" viewBox="0 0 300 100">)"
    R"(<rect width="300" height="100" fill="#ff0000"/></svg>)";

}  // namespace

class NetworkImageTest : public QObject {
    Q_OBJECT

  private slots:
    void svgBanners_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("loads");
        QTest::newRow("svg address")
            << "/banners/offer.svg" << QByteArray(redBanner) << QByteArray("image/svg+xml") << true;
        QTest::newRow("svg without extension, generic type")
            << "/banners/42" << QByteArray(redBanner) << QByteArray("application/octet-stream")
            << true;
        QTest::newRow("broken svg") << "/banners/broken.svg"
                                    << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect")
                                    << QByteArray("image/svg+xml") << false;
    }

    void svgBanners() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, loads);
        FakeSupabaseServer server;
        server.on("GET", path, FakeAnswer::raw(200, body, contentType));
        NetworkImage banner(server.url().resolved(QUrl(path)), {300, 100});
        banner.resize(300, 100);
        QTRY_VERIFY(banner.state() != NetworkImage::State::Loading);
        QCOMPARE(banner.state(), loads ? NetworkImage::State::Loaded : NetworkImage::State::Failed);
        if (!loads) return;
        QTest::qWait(Motion::imageFadeInMs + 150);  // the fade-in ends
        // Drawn from its vectors at the box's size: red to the very corners, not a bitmap of
        // another size scaled with soft edges.
        const QImage picture = banner.grab().toImage();
        for (const QPoint at : {QPoint(150, 50), QPoint(1, 1), QPoint(298, 98)}) {
            QCOMPARE(picture.pixelColor(at).name(), QString("#ff0000"));
        }
    }

    // Qt never gives up on a server that accepted the connection and sends nothing; the
    // picture's own transfer timeout (30 s) ends the wait, and the banner shows its error.
    void stalledServerEndsInTheErrorAfterTheTimeout() {
        FakeSupabaseServer server;
        server.on("GET", "/banners/stalled.png", FakeAnswer::never());
        QElapsedTimer clock;
        clock.start();
        NetworkImage banner(server.url().resolved(QUrl("/banners/stalled.png")), {300, 100});
        QVERIFY(server.waitForRequestsTo("/banners/stalled.png", 1));
        QTRY_VERIFY_WITH_TIMEOUT(banner.state() != NetworkImage::State::Loading, 40000);
        QCOMPARE(banner.state(), NetworkImage::State::Failed);
        QVERIFY2(clock.elapsed() >= 29000, "failed before the timeout: not the timeout's doing");
    }
};

QTEST_MAIN(NetworkImageTest)
#include "network_image_test.moc"
