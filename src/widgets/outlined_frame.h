#pragma once

#include "config/theme/theme.h"

#include <QFont>

class QPainter;

namespace zenmark {

// The border state of an outlined field: its colour follows the theme's field style.
QColor fieldBorderColor(const FieldStyle& style, bool enabled, bool focused);

// The frame of an outlined field: the rounded border in `border`, with `label` (when given)
// floating in a gap of the top border. The label's box is `labelHeight` high from the top of
// the widget; `field` starts at half that height.
void paintOutlinedFrame(QPainter& painter, const QRectF& field, const FieldStyle& style,
                        QColor border, const QString& label, const QFont& labelFont,
                        QColor labelColor, double labelHeight);

}  // namespace zenmark
