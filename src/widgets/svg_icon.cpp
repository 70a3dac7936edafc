/*
 * Turns SVG files into widget pixels. render draws the file into a transparent image sized in
 * device pixels, then optionally recolours it. paint works out the device's pixel ratio, renders
 * at that scale, and falls back to an error glyph when nothing can be rendered. The widget's
 * paintEvent just calls paint for its own rect, with the path and tint set through the setters,
 * each of which repaints.
 */
#include "widgets/svg_icon.h"

#include "config/theme/theme.h"
#include "widgets/platform_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zenmark {

SvgIcon::SvgIcon(const QString& path, QSize size, std::optional<QColor> tint, QWidget* parent)
    : QWidget(parent), path_(path), size_(size), tint_(tint) {
    // Mouse events pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgIcon::setPath(const QString& path) {
    path_ = path;
    update();
}

void SvgIcon::setTint(std::optional<QColor> tint) {
    tint_ = tint;
    update();
}

QImage SvgIcon::render(const QString& path, QSize size, std::optional<QColor> tint) {
    QSvgRenderer renderer(path);
    // An unreadable file or an empty size gives a null image, which paint turns into the error
    // glyph.
    if (!renderer.isValid() || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    if (tint) {
        // SourceIn keeps each pixel's alpha and replaces its colour with the tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *tint);
    }
    return image;
}

void SvgIcon::paint(QPainter& painter, const QRectF& box, const QString& path,
                    std::optional<QColor> tint) {
    // At a ratio of 2.0, a 24×24 box renders a 48×48 image. The image is then marked with that
    // ratio, so it is drawn back into 24 logical pixels and stays sharp.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image = render(path, (box.size() * ratio).toSize(), tint);
    if (image.isNull()) {
        PlatformIcon::paint(painter, box, PlatformIcon::errorGlyph, color(Palette::alertRed));
        return;
    }
    image.setDevicePixelRatio(ratio);
    painter.drawImage(box.topLeft(), image);
}

void SvgIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), path_, tint_);
}

}  // namespace zenmark
