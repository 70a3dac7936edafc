#pragma once

#include "config/theme/theme.h"
#include "core/student_record.h"
#include "widgets/page_parts.h"

#include <QColor>
#include <QLabel>
#include <QScrollArea>
#include <QString>

class QBoxLayout;

namespace zenmark {

// Small helpers the dashboard pages build their texts with (the shared ones are in
// widgets/page_parts.h).
QColor toneColor(Tone tone);
// The text roles of the app's window; kept for the logout dialog, which is built elsewhere.
inline const AppTextTheme& dashboardText() {
    return pageText();
}
// A one-line label that cuts its text with an ellipsis when it does not fit.
QLabel* makeElidedLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                        QWidget* parent = nullptr);
// A wrapping label of at most `maxLines` lines, cut with an ellipsis.
QLabel* makeClampedLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                         int maxLines);

}  // namespace zenmark
