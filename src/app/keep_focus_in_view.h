#pragma once

namespace zenmark {

// Makes every scroll area in the program bring a control into view when the keyboard moves
// the focus to it (Tab, Shift+Tab), also when the focus comes from outside that scroll area
// or lands in a scroll area nested in another. Installed once on the application.
void keepFocusInView();

}  // namespace zenmark
