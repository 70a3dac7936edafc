/*
 * Draws a pill-shaped outlined button with one icon and one label, painted by hand on top of
 * Pressable's press handling. sizeHint and paintEvent use the same width arithmetic (padding,
 * icon, gap, label advance), so the content is centred in the width it asked for. The fill
 * lightens for the pressed, hovered or focused state. The outline turns amber on focus and grey
 * when disabled.
 */
#include "widgets/custom_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace zenmark {
namespace {
constexpr double outlineWidth = 2;
constexpr double iconSize = 18;
constexpr double iconTextGap = 8;
constexpr double horizontalPadding = 20;
constexpr int buttonHeight = 40;
}  // namespace

CustomButton::CustomButton(const QString& label, IconSource icon, std::function<void()> onPressed,
                           bool iconFirst, CustomButtonStyle style, QWidget* parent)
    : Pressable(parent),
      label_(label),
      icon_(std::move(icon)),
      iconFirst_(iconFirst),
      style_(style) {
    setOnPressed(std::move(onPressed));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);  // screen readers speak the painted label
}

QFont CustomButton::labelFont() const {
    return AppTheme::darkThemeMode(this).text.body11.font();
}

QSize CustomButton::sizeHint() const {
    const double textWidth = QFontMetricsF(labelFont()).horizontalAdvance(label_);
    // Example: a label 60.3 px wide needs 40 + 18 + 8 + 60.3 = 126.3, rounded up to 127 wide and
    // 40 tall. Rounding up keeps the label from being clipped.
    return QSize(int(std::ceil(2 * horizontalPadding + iconSize + iconTextGap + textWidth)),
                 buttonHeight);
}

void CustomButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the outline width so the 2-px pen falls entirely inside the widget.
    const QRectF box = QRectF(rect()).adjusted(outlineWidth / 2, outlineWidth / 2,
                                               -outlineWidth / 2, -outlineWidth / 2);
    // A radius of half the height makes both ends semicircles.
    const double radius = box.height() / 2;
    QColor fill = color(Palette::surface);
    // Pressed wins over hovered or focused and gets the stronger lightening.
    if (isDown())
        fill = fill.lighter(130);
    else if (isHovered() || hasFocus())
        fill = fill.lighter(115);
    painter.setBrush(fill);
    // The keyboard focus shows as the theme's amber outline.
    const QColor outline = !isEnabled() ? color(Palette::neutralGrey)
                           : hasFocus() ? color(Palette::accentAmber)
                                        : style_.borderColor;
    painter.setPen(QPen(outline, outlineWidth));
    painter.drawRoundedRect(box, radius, radius);

    const double textWidth = QFontMetricsF(labelFont()).horizontalAdvance(label_);
    const double contentWidth = iconSize + iconTextGap + textWidth;
    // The icon-and-label block is centred; at the sizeHint width this puts it exactly
    // horizontalPadding from the left.
    double x = (width() - contentWidth) / 2;
    // iconFirst_ swaps the order: the icon sits either before the label or after it, past the gap.
    const QRectF iconBox(iconFirst_ ? x : x + textWidth + iconTextGap, (height() - iconSize) / 2,
                         iconSize, iconSize);
    const QRectF textBox(iconFirst_ ? x + iconSize + iconTextGap : x, 0, textWidth + 1, height());
    icon_.paint(painter, iconBox, style_.iconColor);
    painter.setFont(labelFont());
    // Only the label greys out when disabled; the icon keeps style_.iconColor.
    painter.setPen(isEnabled() ? style_.textColor : color(Palette::neutralGrey));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, label_);
}

}  // namespace zenmark
