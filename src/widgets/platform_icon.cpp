#include "widgets/platform_icon.h"

#include "config/theme/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace zenmark {

PlatformIcon::PlatformIcon(Glyph glyph, QColor color, int size, QWidget* parent)
    : QWidget(parent), glyph_(glyph), color_(color), size_(size) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlatformIcon::setGlyph(Glyph glyph) {
    glyph_ = glyph;
    update();
}

void PlatformIcon::setColor(QColor color) {
    color_ = color;
    update();
}

void PlatformIcon::paint(QPainter& painter, const QRectF& box, Glyph glyph, QColor color) {
    QFont font(platformIconFontFamily());
    font.setPixelSize(std::max(1, int(std::min(box.width(), box.height()))));
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

void PlatformIcon::paintOutlined(QPainter& painter, const QRectF& box, Glyph glyph,
                                 QColor color, double lineWidth) {
    QFont font(platformIconFontFamily());
    font.setPixelSize(std::max(1, int(std::min(box.width(), box.height()))));
    const QFontMetricsF metrics(font);
    const QString text(QChar(glyph));
    // Where drawText would put the glyph when centring it in the box.
    const QPointF baseline(box.center().x() - metrics.horizontalAdvance(text) / 2,
                           box.center().y() - metrics.height() / 2 + metrics.ascent());
    QPainterPath shape;
    shape.addText(baseline, font, text);
    painter.save();
    // A stroke twice as wide, clipped to the shape, leaves a line of `lineWidth` inside it.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(QPen(color, 2 * lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

void PlatformIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, rect(), glyph_, color_);
}

}  // namespace zenmark
