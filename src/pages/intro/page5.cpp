/*
 * Builds the rankings-and-analytics introduction page under the bar "Search Results". Two pictures
 * sit side by side, then 150 pixels of space, then a typed bulleted list, all inside a scroll
 * area.
 */
#include "pages/intro/page5.h"

#include "config/theme/theme.h"
#include "pages/intro/intro_parts.h"
#include "pages/intro/typed_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zenmark {

Page5::Page5(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::pageMargin, Spacing::gap, Spacing::pageMargin,
                               Spacing::pageMargin);
    column->setSpacing(0);
    auto* pictures = new QHBoxLayout;
    // Each picture is 150 high and at most 160 wide, so the two fit side by side in one row.
    pictures->addWidget(
        intro::pictureOfHeight(QStringLiteral(":/assets/icons/AdvanceAnalytics.svg"), 150, 160));
    pictures->addWidget(
        intro::pictureOfHeight(QStringLiteral(":/assets/icons/Demographics.svg"), 150, 160));
    column->addLayout(pictures);
    column->addSpacing(150);
    // The bullets are plain text with newlines. TypedText draws with word wrap, so each \n starts
    // a new line as it is typed.
    column->addWidget(intro::typed(
        QStringLiteral("Discover: \n• College Rankings, \n• Department Rankings, \n• Student "
                       "Rankings, \n• Semester Analytics, \n• Subject Analytics, \n• Demographic "
                       "insights like gender ratios—all in one place."),
        Qt::AlignLeft));
    column->addStretch(1);

    // Its title reads "Search Results" as the page before it does.
    intro::buildWithBar(this, QStringLiteral("Search Results"),
                        intro::scrollable(content, QStringLiteral("Search Results")));
}

}  // namespace zenmark
