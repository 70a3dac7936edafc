/*
 * Wraps text with QTextLayout at word boundaries, or anywhere when a word is wider than the width,
 * and takes lines until maxLines is reached or the text runs out. When text is left over, the last
 * line is rebuilt from its own start through all the rest and elided so that it ends with an
 * ellipsis.
 */
#include "widgets/text_layout.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace zenmark {

QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    if (maxLines <= 0 || text.isEmpty()) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int consumed = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (consumed < text.size() && !lines.isEmpty()) {
        // The rest of the text goes into the last line, cut with an ellipsis.
        const int lastStart = text.lastIndexOf(lines.last(), consumed - 1);
        const QString rest = text.mid(std::max(0, lastStart)).simplified();
        lines.last() =
            QFontMetricsF(font).elidedText(rest + QStringLiteral(" \u2026"), Qt::ElideRight, width);
        // Makes the last line end with an ellipsis whatever elidedText returned.
        if (!lines.last().endsWith(QChar(0x2026))) lines.last() += QChar(0x2026);
    }
    return lines;
}

}  // namespace zenmark
