/*
 * Paints a round pressable button with an icon taken from either an SVG path or a platform glyph.
 * The fixed size leaves room for the icon, a margin around it inside the circle, and a shadow band
 * outside the circle. paintEvent draws two offset soft shadows, then a gradient face, then a white
 * wash on hover, press or focus, and finally the icon in the circle's inner box.
 */
#include "pages/dashboard/neomorphism_buttons.h"

#include "config/theme/theme.h"
#include "widgets/svg_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zenmark {

namespace {
constexpr int iconMargin = 15;
constexpr int shadowRoom = 10;
const QColor gradientStart = QColor::fromRgba(0xFF274054);
const QColor lightShadow = QColor::fromRgba(0xFF203546);

// Four rings are drawn from the widest and faintest to the narrowest and strongest. Step 4 grows
// by 8 px at alpha 0.045, and step 1 grows by 2 px at alpha 0.18, so the overlapping rings darken
// toward the circle.
void paintSoftShadow(QPainter& painter, const QRectF& circle, QPointF offset, QColor shade) {
    // A few widening rings stand in for the blur of 15.
    for (int step = 4; step >= 1; --step) {
        QColor ring = shade;
        ring.setAlphaF(0.18 * (5 - step) / 4.0);
        const double grow = step * 2.0;
        painter.setBrush(ring);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle.translated(offset).adjusted(-grow, -grow, grow, grow));
    }
}
}  // namespace

NeomorphismButtons::NeomorphismButtons(const QString& svgPath, int iconSize,
                                       std::function<void()> action, QWidget* parent)
    : Pressable(parent), svgPath_(svgPath), iconSize_(iconSize) {
    setFixedSize(sizeHint());
    setOnPressed(std::move(action));
}

NeomorphismButtons::NeomorphismButtons(PlatformIcon::Glyph glyph, QColor glyphColor, int iconSize,
                                       std::function<void()> action, QWidget* parent)
    : Pressable(parent), glyph_(glyph), glyphColor_(glyphColor), iconSize_(iconSize) {
    setFixedSize(sizeHint());
    setOnPressed(std::move(action));
}

QSize NeomorphismButtons::sizeHint() const {
    // Example: an iconSize of 30 gives 30 + 30 + 20 = 80 px on each side.
    const int side = iconSize_ + 2 * iconMargin + 2 * shadowRoom;
    return {side, side};
}

// Focus changes the wash drawn in paintEvent, so both focus in and focus out ask for a repaint
// before passing the event on.
void NeomorphismButtons::focusInEvent(QFocusEvent* event) {
    update();
    Pressable::focusInEvent(event);
}

void NeomorphismButtons::focusOutEvent(QFocusEvent* event) {
    update();
    Pressable::focusOutEvent(event);
}

void NeomorphismButtons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double diameter = iconSize_ + 2 * iconMargin;
    // The circle is centred in the widget. With the 80 px example it has a 60 px diameter at (10,
    // 10), leaving the shadow band on every side.
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    // The dark shadow falls 4 px down and right in the background colour, and the light one falls
    // 4 px up and left.
    paintSoftShadow(painter, circle, {4, 4}, color(Palette::background));
    paintSoftShadow(painter, circle, {-4, -4}, lightShadow);

    QLinearGradient face(circle.topLeft(), circle.bottomRight());
    face.setColorAt(0.1, gradientStart);
    face.setColorAt(1.0, color(Palette::surfaceRaised));
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle);
    if (isHovered() || isDown() || hasFocus()) {
        painter.setBrush(QColor(255, 255, 255, isDown() ? 40 : 22));
        painter.drawEllipse(circle);
    }

    const QRectF iconBox = circle.adjusted(iconMargin, iconMargin, -iconMargin, -iconMargin);
    // Only the glyph constructor sets glyph_. The SVG constructor leaves it empty, so the SVG
    // branch runs with no colour override.
    if (glyph_) {
        PlatformIcon::paint(painter, iconBox, *glyph_, glyphColor_);
    } else {
        SvgIcon::paint(painter, iconBox, svgPath_, std::nullopt);
    }
}

}  // namespace zenmark
