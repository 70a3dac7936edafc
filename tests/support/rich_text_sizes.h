// What a rich-text label lays its words out in: the size of each run of text, in logical
// pixels, as the label's own document reads its style.
#pragma once

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>

namespace zenmark::testing {

inline QList<double> richTextPixelSizes(const QLabel* label) {
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QList<double> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().trimmed().isEmpty()) continue;
            const QFont font = fragment.charFormat().font().resolve(document.defaultFont());
            sizes << (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72);
        }
    }
    return sizes;
}

}  // namespace zenmark::testing
