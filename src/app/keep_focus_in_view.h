#pragma once

namespace zenmark {

// Makes every scroll area in the program bring a control into view whenever it takes the
// focus (Tab, a click, a screen reader, the program itself), also when the focus comes from
// outside that scroll area or lands in a scroll area nested in another. Installed once on
// the application.
void keepFocusInView();

}  // namespace zenmark
