// Every asset the pages name is embedded and readable: a missing or broken file fails here.
#include "widgets/lottie_view.h"
#include "widgets/svg_icon.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QTest>

using namespace zenmark;

namespace {

// Each name maps to :/assets/animations/<name>.json.
const QStringList animations = {"BoltAnimation2", "WarningAnimation", "lineChart", "semesterList",
                                "SpaceCoffee"};
// Each name maps to :/assets/icons/<name>.svg. The space in one name is part of its resource path.
const QStringList icons = {"AdvanceAnalytics",
                           "AppsIcon",
                           "AppsIconRed",
                           "Books",
                           "Calculators",
                           "CgpaCalculator",
                           "Demographics",
                           "Gender",
                           "Home",
                           "HomeSelected",
                           "Instagram logo",
                           "LeaderBoard2",
                           "Medals",
                           "NewResults",
                           "OtherUsers",
                           "PfRatioRotated",
                           "RedBubbles",
                           "Result",
                           "ResultSelected",
                           "SgpaCalculator",
                           "StudentResultsFail",
                           "StudentResultsPass",
                           "University",
                           "UserId",
                           "UserIdSelected",
                           "VU",
                           "distribution",
                           "git",
                           "linkedin",
                           "no",
                           "unverified",
                           "verified"};

// Counts pixels with any alpha above zero, as a measure of whether something was drawn. The
// thresholds are 20 of 4,096 pixels for a 64×64 icon and 50 of 14,400 pixels for a 120×120 frame.
int paintedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    }
    return count;
}

}  // namespace

class EmbeddedAssetsTest : public QObject {
    Q_OBJECT

  private slots:
    // The splash draws the bolt's first frame from a picture made ahead, which must stay the
    // animation's own first frame. A changed animation fails here and leaves the frames it
    // expects in ZENMARK_TEST_OUTPUT, to replace the pictures with.
    void splashBoltPictureIsTheAnimationsFirstFrame_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("side");
        // The 2x picture is compared against the same frame rendered at twice the side, 400
        // instead of 200.
        QTest::newRow("1x") << ":/assets/animations/BoltAnimation2-frame0.png" << 200;
        QTest::newRow("2x") << ":/assets/animations/BoltAnimation2-frame0@2x.png" << 400;
    }
    void splashBoltPictureIsTheAnimationsFirstFrame() {
        QFETCH(QString, picture);
        QFETCH(int, side);
        // The frame is rendered fresh at side×side. Both images are converted to ARGB32 so their
        // pixel reads compare in one format.
        const QImage frame = LottieAnimation::fromFile(":/assets/animations/BoltAnimation2.json")
                                 .renderFrame(0, QSize(side, side))
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = QImage(picture).convertToFormat(QImage::Format_ARGB32);
        // A size mismatch sets the worst difference to 255 at once. The loop condition then skips
        // every pixel read, so no reads fall outside the smaller image.
        int worst = drawn.size() == frame.size() ? 0 : 255;
        for (int y = 0; worst < 255 && y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb a = frame.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // Tracks the largest single-channel difference over all pixels. A pixel of
                // (10,20,30,255) against (12,20,30,255) adds 2, which still passes.
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        if (worst > 2 && qEnvironmentVariableIsSet("ZENMARK_TEST_OUTPUT"))
            frame.save(qEnvironmentVariable("ZENMARK_TEST_OUTPUT") + "/" +
                       QFileInfo(picture).fileName());
        QVERIFY2(worst <= 2, qPrintable(QString("differs by %1").arg(worst)));
    }

    void svgIconsRenderSomething() {
        for (const QString& name : icons) {
            const QString path = ":/assets/icons/" + name + ".svg";
            // With no tint, the icon renders in its own colours at 64×64.
            const QImage image = SvgIcon::render(path, {64, 64}, std::nullopt);
            QVERIFY2(!image.isNull(), qPrintable(path));
            QVERIFY2(paintedPixels(image) > 20, qPrintable(path));
        }
    }

    void tintedIconsTakeTheTint() {
        // The size is deliberately not square, 50×88, and the tint is pure blue.
        const QImage image =
            SvgIcon::render(":/assets/icons/RedBubbles.svg", {50, 88}, QColor(0, 0, 255));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only fully opaque pixels must equal the tint exactly. Partly transparent edge
                // pixels are not checked.
                if (qAlpha(pixel) == 255) QCOMPARE(QColor(pixel), QColor(0, 0, 255));
            }
        }
    }

    void animationsPlayInTheLottiePlayer() {
        for (const QString& name : animations) {
            const QString path = ":/assets/animations/" + name + ".json";
            const LottieAnimation animation = LottieAnimation::fromFile(path);
            QVERIFY2(animation.isValid(), qPrintable(path));
            QVERIFY2(animation.frameCount() > 1, qPrintable(path));
            // Some animations start or end empty; the middle always shows something.
            const QImage middle = animation.renderFrame(animation.frameCount() / 2, {120, 120});
            QVERIFY2(paintedPixels(middle) > 50, qPrintable(path));
        }
        // Both valid JSON that is not an animation and a resource that does not exist must report
        // invalid.
        QVERIFY(!LottieAnimation::fromData("{\"not\": \"lottie\"}").isValid());
        QVERIFY(!LottieAnimation::fromFile(":/assets/animations/missing.json").isValid());
    }

    void bitmapsDecodeAtTheirSizes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // Each bitmap must decode to exactly its listed pixel size.
        QTest::newRow("NoImage") << ":/assets/icons/NoImage.png" << QSize(300, 300);
        QTest::newRow("UserProfile@3") << ":/assets/icons/UserProfile@3.png" << QSize(300, 300);
        QTest::newRow("featureImage") << ":/assets/icons/featureImage.png" << QSize(1080, 1080);
    }

    void bitmapsDecodeAtTheirSizes() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
    }

    void fontsAreEmbedded() {
        for (const char* path :
             {":/assets/fonts/MPLUSRounded1c-Regular.ttf", ":/assets/fonts/MPLUSRounded1c-Bold.ttf",
              ":/assets/fonts/MaterialIcons-Regular.ttf"}) {
            // addApplicationFont returns -1 when the data cannot be loaded as a font, so any id of
            // 0 or more passes.
            QVERIFY2(QFontDatabase::addApplicationFont(path) >= 0, path);
        }
        // The font licence text must be embedded alongside the fonts.
        QVERIFY(QFile::exists(":/assets/fonts/OFL.txt"));
    }
};

QTEST_MAIN(EmbeddedAssetsTest)
#include "embedded_assets_test.moc"
