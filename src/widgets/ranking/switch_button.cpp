/*
 * Paints a Pressable as a rounded pill with a centred label in its ink colour. setSide changes
 * label and colour together. It asks for new geometry because sizeHint's width follows the label.
 */
#include "widgets/ranking/switch_button.h"

#include "config/theme/theme.h"

#include <QPainter>

#include <algorithm>

namespace zenmark {

SwitchButton::SwitchButton(QWidget* parent) : Pressable(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QFont f = AppTheme::darkThemeMode(AppTheme::windowWidth).text.body11.font(true);
    // A 12-pixel size replaces the theme's size but keeps its family and weight.
    f.setPixelSize(12);
    setFont(f);
    setFixedHeight(40);
}

void SwitchButton::setSide(const QString& label, QColor ink) {
    label_ = label;
    ink_ = ink;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize SwitchButton::sizeHint() const {
    // Text width plus 28 pixels of padding, at least 60: a 40-pixel label gives 68.
    return {std::max(60, QFontMetrics(font()).horizontalAdvance(label_) + 28), 40};
}

void SwitchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A thin outline marks keyboard focus; without focus the pill has no border.
    painter.setPen(hasFocus() ? QPen(color(Palette::textMuted), 1) : Qt::NoPen);
    // The fill darkens while pressed.
    painter.setBrush(isDown() ? color(Palette::shimmerBase) : color(Palette::surfaceRaised));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    painter.setPen(ink_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, label_);
}

}  // namespace zenmark
