/*
 * Factory functions that build the common page parts from the theme: labels, dividers, scroll
 * areas and plain message bars. Each part is a new widget under the given parent; showPlainBar
 * instead hands its label to the message bar host found from the widget it is given.
 */
#include "widgets/page_parts.h"

#include "app/message_bar_host.h"
#include "widgets/focus_ring.h"
#include "widgets/plain_label.h"
#include "widgets/theme_scroll_bars.h"

#include <QScrollArea>

namespace zenmark {

const AppTextTheme& pageText() {
    // Computed once, on the first call, for the fixed window width, and shared by every page
    // afterwards.
    static const AppTextTheme theme = getAppTextTheme(AppTheme::windowWidth);
    return theme;
}

QLabel* makeLabel(const QString& text, const TextRole& role, bool bold, QColor color,
                  QWidget* parent, double size) {
    auto* label = plainLabel(text, parent);
    QFont font = role.font(bold);
    // Scaled against the role's size: a role of 14 with size 21 multiplies the point size by 1.5.
    if (size > 0) font.setPointSizeF(font.pointSizeF() * size / role.size);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget* makeDivider(QColor color, int thickness, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(thickness);
    // The line is a bare widget; auto fill paints its background in the palette's Window colour.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

QScrollArea* makeScrollArea(QWidget* content, const QString& accessibleName, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    useThemeScrollBars(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    // Neither the area nor its viewport fills, so the page's background shows behind the content.
    scroll->viewport()->setAutoFillBackground(false);
    if (accessibleName.isEmpty()) {
        scroll->setFocusPolicy(Qt::NoFocus);
    } else {
        scroll->setAccessibleName(accessibleName);
        showFocusRing(scroll);
    }
    if (content) {
        scroll->setWidget(content);
        // setWidget() turns the content's own fill on; the page's background shows through.
        content->setAutoFillBackground(false);
    }
    return scroll;
}

void showPlainBar(const QWidget* from, const PlainBar& bar) {
    MessageBarHost* host = MessageBarHost::of(from);
    // Does nothing when no host is found for `from`.
    if (!host) return;
    auto* label = makeLabel(bar.text, pageText().headline14, bar.bold, bar.ink);
    label->setObjectName(bar.objectName);
    label->setWordWrap(true);
    label->setContentsMargins(Spacing::barPaddingX, Spacing::barPaddingY, Spacing::barPaddingX,
                              Spacing::barPaddingY);
    label->setAccessibleName(bar.text);
    host->enqueue(MessageBar{label, bar.durationMs, bar.background});
}

}  // namespace zenmark
