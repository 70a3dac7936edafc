#pragma once

class QWidget;

namespace zenmark {

// Shows the keyboard focus of a widget that paints none itself (a scroll area a keyboard
// user scrolls with the arrows, a table): the theme's amber outline over its edge while it
// has the focus. The outline is a child of `target` and lives as long as it.
void showFocusRing(QWidget* target, double cornerRadius = 4);

}  // namespace zenmark
