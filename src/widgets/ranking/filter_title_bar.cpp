/*
 * Places a title bar's one action widget, reparented to the bar, at its right end on every resize.
 */
#include "widgets/ranking/filter_title_bar.h"

namespace zenmark {

FilterTitleBar::FilterTitleBar(const QString& title, QWidget* action, QWidget* parent)
    : TitleBar(title, {}, parent), action_(action) {
    action_->setParent(this);
}

void FilterTitleBar::resizeEvent(QResizeEvent* event) {
    TitleBar::resizeEvent(event);
    // A 48×48 square, vertically centred, 4 pixels from the right edge; for a 400-pixel-wide bar,
    // x is 348.
    action_->setGeometry(width() - 52, (height() - 48) / 2, 48, 48);
}

}  // namespace zenmark
