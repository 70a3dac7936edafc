/*
 * Builds the search-results introduction page under the bar "Search Results". Two pictures 250
 * high and a typed description sit in a column inside a scroll area, since together they can be
 * taller than the page.
 */
#include "pages/intro/page4.h"

#include "config/theme/theme.h"
#include "pages/intro/intro_parts.h"
#include "pages/intro/typed_text.h"

#include <QVBoxLayout>

namespace zenmark {

Page4::Page4(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::pageMargin, Spacing::gap, Spacing::pageMargin,
                               Spacing::pageMargin);
    // No maxWidth is given, so each picture is held to the default 330 pixels and shrunk in
    // proportion if it is wider.
    column->addWidget(
        intro::pictureOfHeight(QStringLiteral(":/assets/icons/StudentResultsPass.svg"), 250), 0,
        Qt::AlignHCenter);
    column->addWidget(
        intro::pictureOfHeight(QStringLiteral(":/assets/icons/StudentResultsFail.svg"), 250), 0,
        Qt::AlignHCenter);
    column->addWidget(intro::typed(
        QStringLiteral("Easily access detailed academic reports by entering a student's Hall "
                       "Ticket Number. View semester-wise results in a structured and organized "
                       "manner—all in one place!"),
        Qt::AlignLeft));
    column->addStretch(1);

    // The scroll area's name for screen readers repeats the page title.
    intro::buildWithBar(this, QStringLiteral("Search Results"),
                        intro::scrollable(content, QStringLiteral("Search Results")));
}

}  // namespace zenmark
