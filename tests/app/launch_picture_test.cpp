// The launch picture file: shown only for the key it was kept for, and never from a file
// that is not whole.
#include "app/launch_picture.h"
#include "core/record_cache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace zenmark;

namespace {

LaunchPictureKey sampleKey() {
    // Every field of the key takes part in matching; each row of the data table below changes just
    // one of them.
    return LaunchPictureKey{
        "245019660101", QByteArray(32, 'f'), "0.1.0", QSize(370, 760), 1.0, 96.0};
}

QImage samplePicture(double ratio = 1.0) {
    // The picture is 370x760 multiplied by ratio: 740x1520 at 2.0.
    QImage picture(QSize(370, 760) * ratio, QImage::Format_RGB32);
    picture.fill(QColor(0x12, 0x12, 0x12));
    // The dots are deterministic, so two calls produce identical pixels and can be compared with
    // QCOMPARE.
    for (int y = 0; y < picture.height(); y += 7)
        picture.setPixel(y % picture.width(), y, 0xFF4FC3F7);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    // Masks st_mode down to the permission bits. A stat failure yields 0, which no expected mode
    // equals.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

}  // namespace

Q_DECLARE_METATYPE(LaunchPictureKey)

class LaunchPictureTest : public QObject {
    Q_OBJECT

  private:
    // The directory is removed with the test object. file() points into a launch subdirectory that
    // save() has to create.
    QTemporaryDir dir_;
    QString file() const { return dir_.filePath("launch/picture"); }

  private slots:
    // Runs after each slot, so every slot starts without a kept picture.
    void cleanup() { QFile::remove(file()); }

    void keptPictureComesBackForItsKeyOnly_data() {
        QTest::addColumn<LaunchPictureKey>("asked");
        QTest::addColumn<bool>("shown");
        const LaunchPictureKey kept = sampleKey();
        QTest::newRow("the same key") << kept << true;
        auto other = [&](auto change) {
            LaunchPictureKey key = kept;
            change(key);
            return key;
        };
        QTest::newRow("another student")
            << other([](auto& k) { k.hallTicketNumber = "245019660102"; }) << false;
        QTest::newRow("another record file")
            << other([](auto& k) { k.recordFileDigest = QByteArray(32, 'e'); }) << false;
        // An empty digest must not match the stored 32-byte one.
        QTest::newRow("no record file")
            << other([](auto& k) { k.recordFileDigest.clear(); }) << false;
        QTest::newRow("another version") << other([](auto& k) { k.appVersion = "0.2.0"; }) << false;
        QTest::newRow("another pixel ratio")
            << other([](auto& k) { k.devicePixelRatio = 2.0; }) << false;
        QTest::newRow("another font DPI") << other([](auto& k) { k.logicalDpi = 120.0; }) << false;
    }

    void keptPictureComesBackForItsKeyOnly() {
        QFETCH(LaunchPictureKey, asked);
        QFETCH(bool, shown);
        LaunchPicture picture(file());
        // The key, the content and the pixels are saved together.
        QVERIFY(picture.save(sampleKey(), "content", samplePicture()).ok());
        const QImage loaded = picture.load(asked);
        QCOMPARE(!loaded.isNull(), shown);
        // holds() must agree with load() for every row.
        QCOMPARE(picture.holds(asked), shown);
        if (shown) QCOMPARE(loaded, samplePicture());
    }

    void pictureKeepsItsPixelRatio() {
        LaunchPictureKey key = sampleKey();
        key.devicePixelRatio = 2.0;
        LaunchPicture picture(file());
        QVERIFY(picture.save(key, "content", samplePicture(2.0)).ok());
        const QImage loaded = picture.load(key);
        // The 740x1520 pixels come back with ratio 2.0, so the logical size is still 370x760.
        QCOMPARE(loaded.size(), QSize(740, 1520));
        QCOMPARE(loaded.devicePixelRatio(), 2.0);
    }

    // A record fetched again unchanged is kept in a new file (with a new arrival time): its
    // picture is found by content, under the same drawing conditions only.
    void aPictureIsFoundByContentForAnotherFile() {
        LaunchPicture picture(file());
        QVERIFY(picture.save(sampleKey(), "content", samplePicture()).ok());
        LaunchPictureKey refetched = sampleKey();
        refetched.recordFileDigest = QByteArray(32, 'e');
        // Only the file digest differs here, so the same content finds the picture, while
        // different content does not.
        QCOMPARE(picture.loadDrawnFrom("content", refetched), samplePicture());
        QVERIFY(picture.loadDrawnFrom("other content", refetched).isNull());
        refetched.devicePixelRatio = 2.0;
        // Changing the drawing conditions (the pixel ratio) makes even matching content miss.
        QVERIFY(picture.loadDrawnFrom("content", refetched).isNull());
    }

    void damagedFilesShowNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A real file is saved under another name, so each row below is a damaged copy of valid
        // bytes.
        LaunchPicture whole(dir_.filePath("whole"));
        QVERIFY(whole.save(sampleKey(), "content", samplePicture()).ok());
        QFile file(whole.file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << saved.left(120);
        QTest::newRow("pixels cut short") << saved.left(saved.size() - 1);
        QTest::newRow("bytes after the pixels") << saved + "x";
        QByteArray otherMagic = saved;
        // Only the first byte changes, and the rest stays intact.
        otherMagic[0] = 'X';
        QTest::newRow("another format") << otherMagic;
        QTest::newRow("not a picture") << QByteArray("{\"record\": 1}");
    }

    void damagedFilesShowNothing() {
        QFETCH(QByteArray, bytes);
        // cleanup() leaves the launch directory in place, but the first run may not have created
        // it yet.
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        QVERIFY(LaunchPicture(file()).load(sampleKey()).isNull());
    }

    void pictureIsReadableByTheUserOnly() {
        LaunchPicture picture(file());
        QVERIFY(picture.save(sampleKey(), "content", samplePicture()).ok());
        // The file is 0600 and its directory is 0700, with only owner bits set.
        QCOMPARE(modeOf(file()), mode_t(0600));
        QCOMPARE(modeOf(QFileInfo(file()).absolutePath()), mode_t(0700));
    }

    void removeLeavesNoPicture() {
        LaunchPicture picture(file());
        // Removing when no picture exists still succeeds.
        QVERIFY(picture.remove().ok());
        QVERIFY(picture.save(sampleKey(), "content", samplePicture()).ok());
        QVERIFY(picture.remove().ok());
        QVERIFY(!QFile::exists(file()));
        QVERIFY(picture.load(sampleKey()).isNull());
    }

    void digestsFollowContentAndFile() {
        QCOMPARE(recordContentDigest(Json::parse(R"({"a": 1})")),
                 recordContentDigest(Json::parse(R"({ "a" : 1 })")));
        QVERIFY(recordContentDigest(Json::parse(R"({"a": 1})")) !=
                recordContentDigest(Json::parse(R"({"a": 2})")));
        // A hall ticket number with no stored record file gives an empty digest.
        QVERIFY(RecordCache(dir_.filePath("records")).fileDigest("245019660101").isEmpty());
    }
};

QTEST_MAIN(LaunchPictureTest)
#include "launch_picture_test.moc"
