#pragma once

#include "config/theme/theme.h"

#include <QColor>
#include <QLabel>
#include <QString>

class QScrollArea;

namespace zenmark {

// The small parts every page is built from, drawn from the theme: its text roles, a label,
// a divider, the page's scroll area and the plain message bar.

// The text roles of the app's window (the pages are laid out for its fixed width).
const AppTextTheme& pageText();

// A plain-text label in a text role, bold or not, in a colour; `size` overrides the role's
// size.
QLabel* makeLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                  QWidget* parent = nullptr, double size = 0);

// A horizontal line of `thickness` in a colour.
QWidget* makeDivider(QColor color, int thickness = 1, QWidget* parent = nullptr);

// A vertical scroller around `content` on the page's own background (the content may be set
// later with setWidget). With an accessible name the scroller takes focus, so that the
// keyboard scrolls a page with nothing else to focus, and shows the focus ring; without one
// it takes no focus (the controls inside do).
QScrollArea* makeScrollArea(QWidget* content, const QString& accessibleName = {},
                            QWidget* parent = nullptr);

// A message bar of one plain text on a coloured bar (the titled bars with the bubble are
// showMessage's, custom_snack_bar.h).
struct PlainBar {
    QString text;
    QColor background;
    QColor ink = Qt::white;
    bool bold = false;
    int durationMs = 4000;
    QString objectName = {};
};
void showPlainBar(const QWidget* from, const PlainBar& bar);

}  // namespace zenmark
