/*
 * Draws a pill-shaped chip: a fixed verified icon beside a bold brandGreen eliding label, laid
 * over a deepGreen rounded fill painted in paintEvent. A positive `size` rescales the role's font,
 * while the default 0 keeps it. The chip keeps its own copy of the text for text().
 */
#include "pages/dashboard/hall_ticket_chip.h"

#include "config/theme/theme.h"
#include "pages/dashboard/dashboard_ui.h"
#include "widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zenmark {

HallTicketChip::HallTicketChip(const QString& text, const TextRole& role, double size,
                               QWidget* parent)
    : QWidget(parent), text_(text) {
    setAccessibleName(text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 16, 6);
    row->setSpacing(15);
    row->addWidget(new SvgIcon(QStringLiteral(":/assets/icons/verified.svg"), {20, 20}));
    QLabel* label = makeElidedLabel(text, role, true, color(Palette::brandGreen));
    if (size > 0) {
        QFont font = label->font();
        // The point size is scaled by size / role.size. For example, a role of 14 with size 12
        // gives 12/14 of the role's point size.
        font.setPointSizeF(font.pointSizeF() * size / role.size);
        label->setFont(font);
    }
    row->addWidget(label, 1);
    // Maximum horizontally means the chip grows no wider than its hint but may shrink, at which
    // point the label elides.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void HallTicketChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The radius is half the height, capped at 30. For example, a height of 32 gives 16, so the
    // ends are full half-circles.
    const double radius = std::min(30.0, height() / 2.0);
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, color(Palette::deepGreen));
}

}  // namespace zenmark
