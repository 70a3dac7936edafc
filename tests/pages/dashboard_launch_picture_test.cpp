// The launch picture: a student's profile as the main screen first paints it from the kept
// record, kept after a fetch and shown by the next launch as its very first frame.
#include "app/launch_picture.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "core/preference_store.h"
#include "core/record_cache.h"
#include "dashboard_fixture.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/splash_screen.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
constexpr auto htno = "245019660101";
constexpr auto recordPath = "/rest/v1/rpc/get_student_data";
constexpr auto usagePath = "/rest/v1/rpc/increment_feature_usage";

RecordCache keptRecords() {
    return RecordCache(RecordCache::defaultFolder());
}

LaunchPicture keptPicture() {
    return LaunchPicture(LaunchPicture::defaultFile());
}

// The number of pixels that differ, and both pictures saved for a look when any do.
int differingPixels(const QImage& shown, const QImage& expected, const QString& name) {
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) differing += lineA[x] != lineB[x];
    }
    const QString folder = qEnvironmentVariable("ZENMARK_TEST_OUTPUT");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        a.save(folder + "/" + name + "_shown.png");
        b.save(folder + "/" + name + "_expected.png");
    }
    return differing;
}

// The splash page the app frame starts on, before it is shown.
SplashScreen* splashOf(MyApp& app) {
    return qobject_cast<SplashScreen*>(app.navigator()->currentPage());
}

}  // namespace

class DashboardLaunchPictureTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;

    // Launches the app until its main screen has kept the fresh record.
    StudentMainScreen* launchUntilKept(MyApp& app) {
        app.show();
        if (!QTest::qWaitFor(
                [&] { return qobject_cast<StudentMainScreen*>(app.navigator()->currentPage()); })) {
            return nullptr;
        }
        auto* screen = qobject_cast<StudentMainScreen*>(app.navigator()->currentPage());
        QSignalSpy kept(screen, &StudentMainScreen::recordKept);
        return kept.wait(5000) ? screen : nullptr;
    }

  private slots:
    void init() {
        clearPreferenceStore();
        QVERIFY(keptRecords().clearAll().ok());
        QVERIFY(keptPicture().remove().ok());
        server_ = studentServer();
        server_->on("POST", usagePath, FakeAnswer::noContent());
        auto store = openPreferenceStore();
        store->setValue(PrefKey::hallTicketNumber, htno);
        store->setValue(PrefKey::name, "Asha Rao");
        store->setValue(PrefKey::isStudent, true);
        store->setValue(PrefKey::uid, testUserId);
    }
    void cleanup() {
        installSupabase(nullptr);
        server_.reset();
    }

    // The next launch paints the picture first, and the pages built from the kept record
    // then paint exactly the same frame: nothing jumps when they take over.
    void theNextLaunchStartsOnThePictureOfItsKeptRecord() {
        {
            MyApp first;
            QVERIFY(!splashOf(first)->showsLaunchPicture());
            QVERIFY(launchUntilKept(first));
        }
        const QImage picture =
            keptPicture().load(launchPictureKey(htno, keptRecords().fileDigest(htno), 1.0));
        QVERIFY(!picture.isNull());

        server_->holdAnswersTo(recordPath);
        MyApp next;
        QVERIFY(splashOf(next)->showsLaunchPicture());
        QCOMPARE(differingPixels(next.grab().toImage(), picture, "launch_picture_splash"), 0);

        QImage keptFrame;
        next.show();
        QTRY_VERIFY(qobject_cast<StudentMainScreen*>(next.navigator()->currentPage()));
        auto* screen = qobject_cast<StudentMainScreen*>(next.navigator()->currentPage());
        QCOMPARE(screen->state(), StudentMainScreen::State::Updating);
        keptFrame = next.grab().toImage();
        QCOMPARE(differingPixels(keptFrame, picture, "launch_picture_kept_pages"), 0);

        // The same record again keeps the picture; only its record file changed.
        QSignalSpy kept(screen, &StudentMainScreen::recordKept);
        server_->releaseAnswersTo(recordPath);
        QVERIFY(kept.wait(5000));
        QVERIFY(keptPicture().holds(launchPictureKey(htno, keptRecords().fileDigest(htno), 1.0)));
    }

    void aPictureIsShownOnlyForTheRecordItWasDrawnFrom_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a newer record kept") << "newer";
        QTest::newRow("no record kept") << "removed";
        QTest::newRow("another student signed in") << "student";
        QTest::newRow("not a student") << "not a student";
    }
    void aPictureIsShownOnlyForTheRecordItWasDrawnFrom() {
        QFETCH(QString, change);
        {
            MyApp first;
            QVERIFY(launchUntilKept(first));
        }
        if (change == "newer") {
            Json newer = studentRecordFixture();
            newer["cgpa"] = "8.90";
            QVERIFY(keptRecords().store(htno, newer, QDateTime::currentDateTimeUtc()).ok());
        } else if (change == "removed") {
            QVERIFY(keptRecords().clearAll().ok());
        } else if (change == "student") {
            openPreferenceStore()->setValue(PrefKey::hallTicketNumber, "245019660102");
        } else {
            openPreferenceStore()->setValue(PrefKey::isStudent, false);
        }
        MyApp next;
        QVERIFY(!splashOf(next)->showsLaunchPicture());
    }

    // A newer record is drawn anew for the launch after it.
    void aNewerRecordGetsItsOwnPicture() {
        {
            MyApp first;
            QVERIFY(launchUntilKept(first));
        }
        Json newer = studentRecordFixture();
        newer["Name"] = "Asha R. Rao";
        server_->on("POST", recordPath, 200, newer);
        {
            MyApp second;
            QVERIFY(splashOf(second)->showsLaunchPicture());
            QVERIFY(launchUntilKept(second));
        }
        const LaunchPictureKey key = launchPictureKey(htno, keptRecords().fileDigest(htno), 1.0);
        const QImage picture = keptPicture().load(key);
        QVERIFY(!picture.isNull());
        QCOMPARE(differingPixels(picture, StudentMainScreen::launchPicture(htno, newer, 1.0),
                                 "launch_picture_newer"),
                 0);
    }
};

QTEST_MAIN(DashboardLaunchPictureTest)
#include "dashboard_launch_picture_test.moc"
