/*
 * Draws one icon-font glyph, either as a small widget that lets the mouse through or through the
 * static paint() that other widgets call while painting. Both ways go through paint(), which sizes
 * the font to the box.
 */
#include "widgets/platform_icon.h"

#include "config/theme/fonts.h"

#include <QPainter>

namespace zenmark {

PlatformIcon::PlatformIcon(Glyph glyph, QColor color, int size, QWidget* parent)
    : QWidget(parent), glyph_(glyph), color_(color), size_(size) {
    // Clicks pass through the icon to the widget beneath.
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
    // The smaller side, at least 1 px: a 30 × 18 box gives an 18-px glyph.
    font.setPixelSize(std::max(1, int(std::min(box.width(), box.height()))));
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

void PlatformIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, rect(), glyph_, color_);
}

}  // namespace zenmark
