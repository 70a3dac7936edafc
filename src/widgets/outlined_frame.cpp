#include "widgets/outlined_frame.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zenmark {
namespace {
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
    painter.setPen(QPen(border, style.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(field, style.cornerRadius, style.cornerRadius);
    if (!label.isEmpty()) {
        const double textWidth = QFontMetricsF(labelFont).horizontalAdvance(label);
        const QRectF gap(field.left() + labelInset, 0, textWidth + labelPadding, labelHeight);
        // The gap is cut out of the border with the page's colour.
        painter.fillRect(QRectF(gap.left(), field.top() - 2, gap.width(), 4),
                         color(Palette::background));
        painter.setFont(labelFont);
        painter.setPen(labelColor);
        painter.drawText(gap, Qt::AlignCenter, label);
    }
    painter.restore();
}

}  // namespace zenmark
