/*
 * Wraps one child in a rounded card with a drop shadow. A vertical margin is kept around the card
 * for the shadow to spread into. The child sits in a QVBoxLayout whose margins place it inside the
 * painted card. Unpadded children are masked to the rounded shape on every resize.
 * paintElevationShadow is also available on its own for other rounded boxes.
 */
#include "widgets/custom_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zenmark {

void paintElevationShadow(QPainter& painter, const QRectF& box, double radius, double elevation,
                          QColor shadow) {
    // A few widening, fading rounded rects read as a blurred shadow below the box.
    const int steps = std::max(1, int(elevation / 2));
    painter.save();
    painter.setPen(Qt::NoPen);
    // Drawn from the widest, faintest ring inward. With five steps the alpha runs from 0.10 × (1 −
    // 5/6) ≈ 0.017 at 3 px of spread up to ≈ 0.083 at 0.6 px. Each ring is offset downward, so the
    // shadow falls below the box.
    for (int i = steps; i >= 1; --i) {
        QColor c = shadow;
        c.setAlphaF(0.10 * (1.0 - double(i) / (steps + 1)));
        painter.setBrush(c);
        const double grow = i * 0.6;
        painter.drawRoundedRect(box.adjusted(-grow, -grow + 1, grow, grow + 1.5), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

CustomCard::CustomCard(QWidget* child, bool padded, QColor color, QWidget* parent)
    : QWidget(parent), child_(child), padded_(padded), color_(color) {
    auto* layout = new QVBoxLayout(this);
    const int inner = padded ? padding : 0;
    // The vertical margins include outerMargin, so the child stays on the painted card and out of
    // the shadow gap.
    layout->setContentsMargins(inner, outerMargin + inner, inner, outerMargin + inner);
    layout->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QRectF CustomCard::cardRect() const {
    // The card leaves outerMargin free above and below for the shadow.
    return QRectF(rect()).adjusted(0, outerMargin, 0, -outerMargin);
}

void CustomCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Padded children keep 20 px from the edges and never reach the corners, so only unpadded ones
    // need a mask.
    if (padded_ || !child_) return;
    // Unpadded content reaches the corners: clip it to the rounded shape.
    QPainterPath path;
    // The mask is a polygon region and therefore hard-edged. It is rebuilt from the child's
    // current rect each time the card is resized.
    path.addRoundedRect(QRectF(child_->rect()), radius, radius);
    child_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void CustomCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = cardRect();
    paintElevationShadow(painter, box, radius, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(box, radius, radius);
}

}  // namespace zenmark
