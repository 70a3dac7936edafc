/*
 * Draws one timeline row: the left strip, markerWidth wide, is painted directly with a vertical
 * line and a pill-shaped marker. The rest of the row holds an IdealUsersOfApp box wrapping the
 * given content. The included flag picks green or red colours for both parts. isFirst and isLast
 * decide which halves of the line are drawn, so consecutive rows join into one unbroken line.
 */
#include "pages/intro/exclusive_for.h"

#include "config/theme/theme.h"
#include "pages/intro/ideal_users_of_app.h"
#include "widgets/platform_icon.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zenmark {

// The content widget is handed straight to the box and becomes part of this row's layout.
ExclusiveFor::ExclusiveFor(bool isFirst, bool included, bool isLast, QWidget* content,
                           QWidget* parent)
    : QWidget(parent), isFirst_(isFirst), included_(included), isLast_(isLast), content_(content) {
    auto* row = new QHBoxLayout(this);
    // The left margin reserves exactly the strip that paintEvent draws into, so the box never
    // covers the line.
    row->setContentsMargins(markerWidth, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(
        new IdealUsersOfApp(color(included ? Palette::deepGreen : Palette::deepRed), content));
    // Each row is at least 200 high, and the marker is centred on whatever height the row ends up
    // with.
    setMinimumHeight(itemHeight);
}

void ExclusiveFor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor strong = color(included_ ? Palette::brandGreen : Palette::alertRed);
    const double middle = height() / 2.0;
    const double x = markerWidth / 2.0;
    painter.setPen(QPen(strong, lineWidth, Qt::SolidLine, Qt::FlatCap));
    // Both line pieces stop at the marker's edges. The first row draws nothing above it and the
    // last row nothing below, so the line begins and ends at a marker.
    if (!isFirst_) painter.drawLine(QPointF(x, 0), QPointF(x, middle - markerHeight / 2.0));
    if (!isLast_) painter.drawLine(QPointF(x, middle + markerHeight / 2.0), QPointF(x, height()));

    const QRectF marker(0, middle - markerHeight / 2.0, markerWidth, markerHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(included_ ? Palette::deepGreen : Palette::deepRed));
    // A corner radius of half the height turns the 40 by 20 rectangle into a pill with fully
    // rounded ends.
    painter.drawRoundedRect(marker, markerHeight / 2.0, markerHeight / 2.0);
    // The glyph is 16 square, leaving 2 pixels above and below it inside the 20-high marker.
    const double glyph = markerHeight - 4;
    PlatformIcon::paint(painter, QRectF(x - glyph / 2, middle - glyph / 2, glyph, glyph),
                        included_ ? PlatformIcon::check : PlatformIcon::close, strong);
}

}  // namespace zenmark
