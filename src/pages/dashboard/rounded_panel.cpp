/*
 * Paints the dashboard's rounded cards. paintPanel is the one drawing routine: it draws an
 * optional elevation shadow, then a rounded fill, lightened when highlighted. RoundedPanel always
 * paints plain, while PressablePanel highlights while hovered, pressed or focused. PressablePanel
 * repaints on focus changes so that the highlight follows keyboard focus.
 */
#include "pages/dashboard/rounded_panel.h"

#include "widgets/custom_card.h"

#include <QPainter>
#include <QPainterPath>

namespace zenmark {

// A look with zero elevation gets no shadow. Otherwise the shadow depth is a third of it, so the
// default 10 gives about 3.3.
void paintPanel(QPainter& painter, const QRectF& box, const PanelLook& look, bool highlighted) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.elevation > 0) paintElevationShadow(painter, box, look.radius, look.elevation / 3);
    QPainterPath path;
    path.addRoundedRect(box, look.radius, look.radius);
    // lighter(125) makes the highlighted fill 25% brighter than the look's fill.
    painter.fillPath(path, highlighted ? look.fill.lighter(125) : look.fill);
}

RoundedPanel::RoundedPanel(PanelLook look, QWidget* parent) : QWidget(parent), look_(look) {}

void RoundedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), look_, false);
}

PressablePanel::PressablePanel(PanelLook look, QWidget* parent) : Pressable(parent), look_(look) {}

void PressablePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Any one of hover, press or focus is enough to draw the lighter fill.
    paintPanel(painter, QRectF(rect()), look_, isHovered() || isDown() || hasFocus());
}

}  // namespace zenmark

namespace zenmark {

// Focus changes do not repaint this widget on their own, so update() makes the highlight appear or
// drop as focus moves.
void PressablePanel::focusInEvent(QFocusEvent* event) {
    update();
    Pressable::focusInEvent(event);
}

void PressablePanel::focusOutEvent(QFocusEvent* event) {
    update();
    Pressable::focusOutEvent(event);
}

}  // namespace zenmark
