#pragma once

#include "config/theme/theme.h"
#include "core/student_record.h"

#include <QColor>
#include <QLabel>
#include <QScrollArea>
#include <QString>

class QBoxLayout;

namespace zenmark {

// Small helpers every dashboard page builds its texts with.
QColor toneColor(Tone tone);
// The text roles of the app's window (the pages are laid out for its fixed width).
const AppTextTheme& dashboardText();
// A label in a text role, bold or not, in a colour; `size` overrides the role's size.
QLabel* makeLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                  QWidget* parent = nullptr, double size = 0);
// A one-line label that cuts its text with an ellipsis when it does not fit.
QLabel* makeElidedLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                        QWidget* parent = nullptr);
// A wrapping label of at most `maxLines` lines, cut with an ellipsis.
QLabel* makeClampedLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                         int maxLines);
// A horizontal line of `thickness` in a colour.
QWidget* makeDivider(QColor color, int thickness = 1, QWidget* parent = nullptr);

// A vertical scroller around `content` on the page's own background; the scroller itself
// takes no focus (the controls inside do).
QScrollArea* makeScrollArea(QWidget* content, QWidget* parent = nullptr);

}  // namespace zenmark
