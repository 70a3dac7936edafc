/*
 * Paints a round Pressable in three layers: a tint disc, the icon, then an amber focus ring.
 * tintShown decides the disc from the enabled, hovered, pressed and focused states. The glyph and
 * SVG constructors delegate to the base one. In paintIcon a non-empty SVG path takes precedence
 * over the glyph.
 */
#include "widgets/round_icon_button.h"

#include "config/theme/theme.h"
#include "widgets/svg_icon.h"

#include <QPainter>

namespace zenmark {

namespace {
// A dimmed glyph reads as unavailable without vanishing.
constexpr double disabledGlyphOpacity = 0.38;
constexpr double focusRingWidth = 1.5;
}  // namespace

RoundIconButton::RoundIconButton(int side, const Look& look, QWidget* parent)
    : Pressable(parent), side_(side), look_(look) {}

RoundIconButton::RoundIconButton(PlatformIcon::Glyph glyph, QColor glyphColor, int side,
                                 const Look& look, QWidget* parent)
    : RoundIconButton(side, look, parent) {
    glyph_ = glyph;
    glyphColor_ = glyphColor;
}

RoundIconButton::RoundIconButton(const QString& svgPath, int side, const Look& look,
                                 QWidget* parent)
    : RoundIconButton(side, look, parent) {
    svgPath_ = svgPath;
}

void RoundIconButton::setGlyphColor(QColor color) {
    glyphColor_ = color;
    update();
}

QColor RoundIconButton::tintShown() const {
    // Transparent when disabled or idle, so paintEvent skips the disc.
    if (!isEnabled() || !(isHovered() || isDown() || hasFocus())) return Qt::transparent;
    QColor tint = look_.tint;
    // Doubling is capped: the default alpha 25 becomes 50, and 200 becomes 255.
    if (isDown()) tint.setAlpha(std::min(255, tint.alpha() * 2));
    return tint;
}

void RoundIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(look_.discInset, look_.discInset, -look_.discInset,
                                                -look_.discInset);
    // Only a visible tint draws a disc.
    if (const QColor tint = tintShown(); tint.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(disc);
    }
    const double inset = look_.iconInset;
    paintIcon(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    if (hasFocus()) {
        painter.setPen(QPen(color(Palette::accentAmber), focusRingWidth));
        painter.setBrush(Qt::NoBrush);
        // The ring sits half a pixel inside the disc's edge.
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void RoundIconButton::paintIcon(QPainter& painter, const QRectF& box) const {
    if (!svgPath_.isEmpty()) {
        // The SVG is drawn as it is; the glyph colour and the disabled dimming below apply only to
        // glyphs.
        SvgIcon::paint(painter, box, svgPath_, std::nullopt);
        return;
    }
    QColor ink = glyphColor_;
    // A fully opaque glyph drops to 0.38 opacity while disabled.
    if (!isEnabled()) ink.setAlphaF(ink.alphaF() * disabledGlyphOpacity);
    PlatformIcon::paint(painter, box, glyph_, ink);
}

}  // namespace zenmark
