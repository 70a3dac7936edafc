/*
 * Builds one style sheet for 8-px scroll bars with a clear trough, no arrow buttons and a rounded
 * handle in shimmerBase lightened to 140%, then sets it on both bars of a scroll area.
 */
#include "widgets/theme_scroll_bars.h"

#include "config/theme/theme.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace zenmark {

namespace {

QString scrollBarStyle() {
    const QString handle = color(Palette::shimmerBase).lighter(140).name();
    // The handle's 4-px radius is half the bar's 8 px, so its ends are fully round; the handle
    // never gets shorter than 30 px.
    return QStringLiteral(
               "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }"
               "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
               "QScrollBar::handle { background: %1; border-radius: 4px; }"
               "QScrollBar::handle:horizontal { min-width: 30px; }"
               "QScrollBar::handle:vertical { min-height: 30px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(handle);
}

}  // namespace

void useThemeScrollBars(QAbstractScrollArea* area) {
    const QString style = scrollBarStyle();
    area->horizontalScrollBar()->setStyleSheet(style);
    area->verticalScrollBar()->setStyleSheet(style);
}

}  // namespace zenmark
