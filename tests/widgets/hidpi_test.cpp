// Pictures at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, as on a HiDPI screen): SVG icons,
// animation frames and loaded SVG pictures must be drawn from the vectors at the screen's own
// resolution, not scaled up from a bitmap of the logical size; the chart arcs antialiased.
#include "config/theme/motion.h"
#include "config/theme/theme.h"
#include "widgets/charts/progress_arc.h"
#include "widgets/lottie_view.h"
#include "widgets/network_image.h"
#include "widgets/svg_icon.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <functional>

using namespace zenmark;

namespace {

constexpr qreal ratio = 2;
constexpr auto iconPath = ":/assets/icons/VU.svg";
constexpr auto animationPath = ":/assets/animations/BoltAnimation2.json";

// The share of pixels whose colour or opacity differs by more than a rounding step.
double differingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > 24) ++differing;
        }
    }
    return double(differing) / (x.width() * x.height());
}

// A transparent canvas of `logical` size at the test's device pixel ratio.
QImage canvas(QSize logical) {
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// What a blurry widget would show: the picture drawn at its logical size, then scaled up.
QImage scaledUp(const QImage& sharp, QSize logical) {
    QImage small = sharp.scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage big = small.scaled(logical * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    big.setDevicePixelRatio(ratio);
    return big;
}

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage();
}

// A widget grabbed as a window shows on the window colour: the references are laid on it too.
QImage onWindowColour(const QImage& picture) {
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(picture.devicePixelRatio());
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), picture);
    return image;
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
  private slots:
    void screenRunsAtTwice();
    void picturesAreDrawnAtTheDeviceRatio_data();
    void picturesAreDrawnAtTheDeviceRatio();
    void chartArcsAreAntialiased();
};

void HiDpiTest::screenRunsAtTwice() {
    QCOMPARE(qApp->devicePixelRatio(), ratio);
}

void HiDpiTest::picturesAreDrawnAtTheDeviceRatio_data() {
    // Each case makes a widget of `logical` size and the sharp picture it must show.
    QTest::addColumn<std::function<QImage(QSize)>>("grabWidget");
    QTest::addColumn<std::function<QImage(QSize)>>("sharpPicture");
    QTest::addColumn<QSize>("logical");

    QTest::newRow("SvgIcon, tinted") << std::function<QImage(QSize)>([](QSize logical) {
        SvgIcon icon(iconPath, logical, color(Palette::brandGreen));
        icon.resize(logical);
        return grabbed(icon);
    }) << std::function<QImage(QSize)>([](QSize logical) {
        QImage image = SvgIcon::render(iconPath, logical * ratio, color(Palette::brandGreen));
        image.setDevicePixelRatio(ratio);
        return image;
    }) << QSize(40, 40);

    QTest::newRow("LottieView, first frame") << std::function<QImage(QSize)>([](QSize logical) {
        LottieView view(animationPath, logical);
        view.setLoop(false);
        view.setFit(LottieView::Fit::Fill);
        view.resize(logical);
        return grabbed(view);
    }) << std::function<QImage(QSize)>([](QSize logical) {
        QImage image = LottieAnimation::fromFile(animationPath).renderFrame(0, logical * ratio);
        image.setDevicePixelRatio(ratio);
        return image;
    }) << QSize(80, 80);

    QTest::newRow("NetworkImage, a loaded SVG") << std::function<QImage(QSize)>([](QSize logical) {
        NetworkImage image(QUrl(QStringLiteral("qrc:/assets/icons/VU.svg")), logical);
        image.setFit(NetworkImage::Fit::Contain);
        image.resize(logical);
        if (!QTest::qWaitFor([&] { return image.state() == NetworkImage::State::Loaded; }))
            return QImage();
        QTest::qWait(Motion::imageFadeInMs + 150);  // the fade-in ends
        return grabbed(image);
    }) << std::function<QImage(QSize)>([](QSize logical) {
        QSvgRenderer svg(QString::fromLatin1(iconPath));
        QRect target(QPoint(0, 0), svg.defaultSize().scaled(logical, Qt::KeepAspectRatio));
        target.moveCenter(QRect(QPoint(0, 0), logical).center());
        QImage image = canvas(logical);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(target));
        return image;
    }) << QSize(120, 120);
}

void HiDpiTest::picturesAreDrawnAtTheDeviceRatio() {
    QFETCH(std::function<QImage(QSize)>, grabWidget);
    QFETCH(std::function<QImage(QSize)>, sharpPicture);
    QFETCH(QSize, logical);

    const QImage shown = grabWidget(logical);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.size(), logical * ratio);
    const QImage picture = sharpPicture(logical);
    const QImage sharp = onWindowColour(picture);
    // The measure tells sharp from blurry: the same picture scaled up fails it.
    QVERIFY(differingShare(onWindowColour(scaledUp(picture, logical)), sharp) > 0.01);
    const double share = differingShare(shown, sharp);
    if (share >= 0.01) {  // kept for a look at what differs
        const QString folder = qEnvironmentVariable("ZENMARK_TEST_OUTPUT", QStringLiteral("."));
        const QString name = QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0);
        shown.save(folder + "/hidpi_" + name + "_shown.png");
        sharp.save(folder + "/hidpi_" + name + "_sharp.png");
    }
    QVERIFY2(share < 0.01, qPrintable(QString("%1% of the pixels differ from the sharp picture")
                                          .arg(share * 100, 0, 'f', 1)));
}

void HiDpiTest::chartArcsAreAntialiased() {
    // The caller's painter has no antialiasing: the arc turns it on for itself.
    const ProgressArc arc(ProgressArc::Variant::ring, 2.0, color(Palette::shimmerBase),
                          color(Palette::brandGreen));
    QImage image = canvas(arc.box().size().toSize() + QSize(2, 2));
    {
        QPainter painter(&image);
        painter.translate(1, 1);
        arc.paint(painter);
    }
    int partial = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            const int alpha = qAlpha(image.pixel(col, row));
            if (alpha > 0 && alpha < 255) ++partial;
        }
    }
    // Both edges of a 400-device-pixel ring blend: thousands of partly covered pixels.
    QVERIFY2(partial > 1000, qPrintable(QString::number(partial) + " blended edge pixels"));
}

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");  // read when the application starts
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
