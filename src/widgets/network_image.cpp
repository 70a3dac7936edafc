/*
 * Fetches one picture per widget through a shared network manager with a disk cache, keeps it as a
 * decoded bitmap or as an SVG renderer, and paints it with a fade-in. The constructor starts the
 * request at once, and the reply's finished signal leads to finish(). finish() decodes the bytes
 * and moves the state from Loading to Loaded or Failed through setState(), which repaints and
 * emits stateChanged. paintEvent chooses by state: the fallback or error glyph, the placeholder,
 * or the picture scaled around the widget's centre. An SVG is rasterised into a pixmap that is
 * kept until its size or device pixel ratio changes.
 */
#include "widgets/network_image.h"

#include "config/theme/motion.h"
#include "config/theme/theme.h"
#include "widgets/platform_icon.h"
#include "widgets/svg_icon.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QVariantAnimation>

namespace zenmark {
namespace {
// Passed to setTransferTimeout in milliseconds: a transfer that stalls for 30 s is aborted, ends
// with an error and so turns the widget to Failed.
constexpr int transferTimeoutMs = 30000;
// 100 × 1024 × 1024 = 104,857,600 bytes; the LL suffix keeps the product in 64 bits.
constexpr qint64 diskCacheBytes = 100LL * 1024 * 1024;

// Draws a picture from the resources into `box`: an SVG as vectors, sharp at any device
// pixel ratio, anything else as its bitmap.
void drawResource(QPainter& painter, const QRect& box, const QString& path) {
    // Chosen by file extension only, case-insensitively, so ".SVG" is drawn as vectors too; any
    // other path is loaded as a QImage anew on every paint.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        SvgIcon::paint(painter, box, path, std::nullopt);
    } else {
        painter.drawImage(box, QImage(path));
    }
}
// An SVG with an empty default size is laid out as 512 × 512, which only fixes a square aspect
// ratio, since paintEvent scales it to the widget anyway.
QSize pictureSizeOf(const QSvgRenderer& svg) {
    const QSize size = svg.defaultSize();
    return size.isEmpty() ? QSize(512, 512) : size;
}
}  // namespace

// Built on the first call and kept for the program's life; the cache is the manager's child and
// goes with it. A function-local static is initialised once even when first calls race.
QNetworkAccessManager& NetworkImage::network() {
    static QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager;  // lives as long as the program
        auto* cache = new QNetworkDiskCache(m);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 "/images");
        cache->setMaximumCacheSize(diskCacheBytes);
        m->setCache(cache);
        return m;
    }();
    return *manager;
}

QNetworkRequest NetworkImage::pictureRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    // Takes the cached copy when there is one and goes to the network otherwise.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Redirects are followed unless they go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

NetworkImage::NetworkImage(const QUrl& url, QSize preferredSize, QWidget* parent)
    : QWidget(parent),
      url_(url),
      preferredSize_(preferredSize),
      fade_(new QVariantAnimation(this)) {
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(Motion::imageFadeInMs);
    // Each step of the fade repaints, and paintEvent reads the current value as the opacity;
    // qOverload picks update()'s form without arguments.
    connect(fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // The request starts inside the constructor, so the stateChanged for an invalid URL is emitted
    // before any caller can connect; state() still reports it.
    start();
}

NetworkImage::~NetworkImage() {
    // Nothing to cancel when no request was made or the reply has already been deleted, since
    // reply_ is a QPointer and reads null then.
    if (!reply_) return;
    // abort() emits finished at once: unhooked first, so that nothing reaches a half-destroyed
    // widget or the lambdas its page connected to stateChanged.
    disconnect(reply_, nullptr, this, nullptr);
    reply_->abort();
    reply_->deleteLater();
}

void NetworkImage::setFit(Fit fit) {
    fit_ = fit;
    update();
}

void NetworkImage::setPlaceholder(const QString& resourcePath) {
    placeholder_ = resourcePath;
    update();
}

void NetworkImage::setFallback(const QString& resourcePath) {
    fallback_ = resourcePath;
    update();
}

void NetworkImage::start() {
    // A URL without a scheme, such as a bare relative path, is never requested.
    if (!url_.isValid() || url_.scheme().isEmpty()) {
        setState(State::Failed);
        return;
    }
    reply_ = network().get(pictureRequest(url_));
    QNetworkReply* reply = reply_;
    // The connection's context is this widget, so the lambda is dropped when the widget is
    // destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetworkImage::finish(QNetworkReply* reply) {
    // deleteLater, not delete, because finish() runs inside the reply's own finished signal.
    reply->deleteLater();
    // Any error, a timeout or an abort included, ends in Failed without reading the body.
    if (reply->error() != QNetworkReply::NoError) {
        setState(State::Failed);
        return;
    }
    QByteArray bytes = reply->readAll();
    QBuffer buffer(&bytes);
    // The buffer only lets imageFormat() peek at the bytes it wraps.
    buffer.open(QIODevice::ReadOnly);
    // An SVG stays vectors and is drawn at the screen's own resolution (Qt's image reader
    // would turn it into a bitmap of its nominal size).
    if (!QImageReader::imageFormat(&buffer).startsWith("svg")) image_ = QImage::fromData(bytes);
    // image_ stays null both for an SVG and for bytes QImage cannot decode; both go to the SVG
    // renderer, so bytes that are neither end in Failed.
    if (image_.isNull()) {
        // Parented to the widget, so a kept renderer is deleted with it.
        auto* svg = new QSvgRenderer(bytes, this);
        if (!svg->isValid()) {
            delete svg;
            setState(State::Failed);
            return;
        }
        svg_ = svg;
    }
    setState(State::Loaded);
    fade_->start();
}

const QPixmap& NetworkImage::svgDrawing(QSize size) {
    // Example: a 100 × 60 box at ratio 2 gives a 200 × 120 pixmap that reports 100 × 60 logical
    // pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size * ratio;
    // Redrawn only when the size or the ratio changes, so the fade's repaints reuse the pixmap.
    if (svgDrawing_.size() != pixels || svgDrawing_.devicePixelRatio() != ratio) {
        svgDrawing_ = QPixmap(pixels);
        svgDrawing_.setDevicePixelRatio(ratio);
        svgDrawing_.fill(Qt::transparent);
        QPainter painter(&svgDrawing_);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn in logical coordinates; the pixmap's ratio scales the painter, so the shapes cover
        // every device pixel.
        svg_->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return svgDrawing_;
}

void NetworkImage::setState(State state) {
    state_ = state;
    update();
    emit stateChanged(state);
}

void NetworkImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state_ == State::Failed) {
        if (!fallback_.isEmpty()) {
            drawResource(painter, rect(), fallback_);
        } else {
            // At most 24 px, shrunk to the smaller side: a 16 × 40 widget gets a centred 16-px
            // glyph.
            const double side = std::min(24, std::min(width(), height()));
            PlatformIcon::paint(
                painter,
                QRectF(rect().center().x() - side / 2, rect().center().y() - side / 2, side, side),
                PlatformIcon::errorGlyph, color(Palette::alertRed));
        }
        return;
    }
    if (state_ == State::Loading) {
        if (!placeholder_.isEmpty()) drawResource(painter, rect(), placeholder_);
        return;
    }
    // Without a current fade value the picture is drawn fully opaque.
    painter.setOpacity(fade_->currentValue().isValid() ? fade_->currentValue().toDouble() : 1);
    const QSize natural = svg_ ? pictureSizeOf(*svg_) : image_.size();
    // Example: a 400 × 200 picture in a 100 × 100 widget becomes 100 × 50 for Contain and 200 ×
    // 100 for Cover, centred either way.
    const QSize scaled = natural.scaled(
        size(), fit_ == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), scaled);
    target.moveCenter(rect().center());
    // Cover's target reaches outside the widget; the clip crops the overflow.
    painter.setClipRect(rect());
    if (svg_) {
        painter.drawPixmap(target, svgDrawing(scaled));
    } else {
        painter.drawImage(target, image_);
    }
}

}  // namespace zenmark
