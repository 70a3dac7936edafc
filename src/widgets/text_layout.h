#pragma once

#include <QFont>
#include <QStringList>

namespace zenmark {

// Breaks `text` into at most `maxLines` lines of `width`; when the text does not fit, the
// last line ends with an ellipsis.
QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines);

}  // namespace zenmark
