/*
 * Makes a plain widget clickable: it tracks hover and press from mouse events, takes keyboard
 * focus, and routes a left-button release inside it and Space, Return or Enter to click(). click()
 * emits clicked, runs the press action and tells screen readers of a state change, checking after
 * each step that the widget still exists. Subclasses read isHovered() and isDown() when they
 * paint; each of these changes calls update().
 */
#include "widgets/pressable.h"

#include "widgets/accessible_interfaces.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace zenmark {

Pressable::Pressable(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    installAccessibleInterfaces();
}

void Pressable::setAccessibleKind(AccessibleKind kind, std::function<bool()> isOn) {
    kind_ = kind;
    isOn_ = std::move(isOn);
}

void Pressable::announceState() {
    // A plain button has no on or off state to announce.
    if (kind_ == AccessibleKind::Button) return;
    QAccessible::State changed;
    if (kind_ == AccessibleKind::PageTab)
        changed.selected = true;
    else
        changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Pressable::click() {
    if (!isEnabled()) return;
    // The action may close the page that holds this button.
    QPointer<Pressable> self(this);
    emit clicked();
    // Checked after the signal, since a slot may have deleted the widget; the action runs before
    // the announcement.
    if (self && onPressed_) onPressed_();
    if (self) announceState();
}

void Pressable::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void Pressable::leaveEvent(QEvent* event) {
    hovered_ = false;
    // Leaving cancels the press, so a release outside never clicks.
    down_ = false;
    update();
    QWidget::leaveEvent(event);
}

void Pressable::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    down_ = true;
    update();
}

void Pressable::mouseReleaseEvent(QMouseEvent* event) {
    // A release without a press that is still down here is not a click.
    if (event->button() != Qt::LeftButton || !down_) return QWidget::mouseReleaseEvent(event);
    down_ = false;
    update();
    if (rect().contains(event->position().toPoint())) click();
}

void Pressable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Pressable::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

}  // namespace zenmark
