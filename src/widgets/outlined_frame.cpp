/*
 * Paints the outline of a text field: a rounded border whose colour follows enabled and focus
 * state, with an optional label set into a gap of its top edge. The gap is cut with a clip path
 * before the border is drawn, and the label is then drawn with the clip restored.
 */
#include "widgets/outlined_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace zenmark {
namespace {
// The gap starts 16 px in from the field's left edge and is 8 px wider than the text, so the
// centred label keeps 4 px on each side.
constexpr double labelInset = 16;
constexpr double labelPadding = 8;
}  // namespace

QColor fieldBorderColor(const FieldStyle& style, bool enabled, bool focused) {
    if (!enabled) return style.disabledBorder;
    return focused ? style.focusedBorder : style.enabledBorder;
}

void paintOutlinedFrame(QPainter& painter, const QRectF& field, const FieldStyle& style,
                        QColor border, const QString& label, const QFont& labelFont,
                        QColor labelColor, double labelHeight) {
    painter.save();
    QRectF gap;
    if (!label.isEmpty()) {
        const double textWidth = QFontMetricsF(labelFont).horizontalAdvance(label);
        gap = QRectF(field.left() + labelInset, 0, textWidth + labelPadding, labelHeight);
        // The border leaves a gap for the label instead of a patch painted over it, so that
        // whatever lies behind the field (a card, a raised panel) shows through.
        const double reach = style.borderWidth + 2;
        // Odd-even fill makes the strip a hole in the larger rectangle, so the clip removes only
        // the border segment under the gap.
        QPainterPath outsideGap;
        outsideGap.setFillRule(Qt::OddEvenFill);
        outsideGap.addRect(field.adjusted(-reach, -reach, reach, reach));
        outsideGap.addRect(QRectF(gap.left(), field.top() - reach, gap.width(), 2 * reach));
        painter.setClipPath(outsideGap, Qt::IntersectClip);
    }
    painter.setPen(QPen(border, style.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(field, style.cornerRadius, style.cornerRadius);
    painter.restore();
    // gap stays a null rect without a label, so no text is drawn.
    if (!gap.isNull()) {
        painter.save();
        painter.setFont(labelFont);
        painter.setPen(labelColor);
        painter.drawText(gap, Qt::AlignCenter, label);
        painter.restore();
    }
}

}  // namespace zenmark
