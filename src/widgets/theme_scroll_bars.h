#pragma once

class QAbstractScrollArea;

namespace zenmark {

// Thin, dark, arrowless scroll bars in the theme's colours for a scroll area. Qt's own bars
// come out light on pages that carry a style sheet, and heavy beside a phone-sized layout.
void useThemeScrollBars(QAbstractScrollArea* area);

}  // namespace zenmark
