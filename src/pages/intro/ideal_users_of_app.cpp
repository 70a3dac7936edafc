/*
 * Paints a rounded box with a fixed fill behind one content widget. The layout margins put the
 * content 45 in from each edge, while paintEvent draws the box only 25 in, leaving a 20 band of
 * fill around the content.
 */
#include "pages/intro/ideal_users_of_app.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

IdealUsersOfApp::IdealUsersOfApp(QColor color, QWidget* content, QWidget* parent)
    : QWidget(parent), color_(color) {
    auto* layout = new QVBoxLayout(this);
    // 25 + 20 = 45, so the content sits 20 inside the painted box on every side.
    const int m = outerMargin + innerMargin;
    layout->setContentsMargins(m, m, m, m);
    layout->addWidget(content, 0, Qt::AlignVCenter);
}

void IdealUsersOfApp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    // Inset by the outer margin only. The space beyond it stays unpainted, which separates
    // neighbouring rows.
    const QRectF box =
        QRectF(rect()).adjusted(outerMargin, outerMargin, -outerMargin, -outerMargin);
    painter.drawRoundedRect(box, 8, 8);
}

}  // namespace zenmark
