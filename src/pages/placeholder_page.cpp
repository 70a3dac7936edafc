/*
 * Paints the page's own name, centred over whatever the base Page paints, in the large display
 * font and wrapped within 20 pixels of each side.
 */
#include "pages/placeholder_page.h"

#include "config/theme/theme.h"

#include <QPainter>

namespace zenmark {

void PlaceholderPage::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    QPainter painter(this);
    painter.setPen(color(Palette::textPrimary));
    painter.setFont(AppTheme::darkThemeMode(this).text.display24.font(true));
    painter.drawText(rect().adjusted(20, 0, -20, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     pageName());
}

}  // namespace zenmark
