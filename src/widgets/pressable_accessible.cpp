/*
 * Exposes Pressable controls and SwipeToRemove rows to screen readers through Qt's accessibility
 * interface. PressableAccessible derives the role and the selected, checked and pressed flags from
 * the control's accessibleKind, isOn and isDown. It turns the press and toggle actions into a
 * click. RemovableRowAccessible offers "Remove" only while the row is enabled and removable, and
 * carries it out as a Delete key press sent to the row. Both postpone the work with a zero-delay
 * timer tied to a QPointer, so a control destroyed before the timer fires is skipped.
 */
#include "widgets/pressable_accessible.h"

#include "widgets/inputs/swipe_to_remove.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace zenmark {

PressableAccessible::PressableAccessible(Pressable* pressable)
    : QAccessibleWidget(pressable, QAccessible::Button) {}

QAccessible::Role PressableAccessible::role() const {
    // The Button case breaks out to the shared return after the switch, so Button is the result
    // for that kind.
    switch (pressable()->accessibleKind()) {
        case Pressable::AccessibleKind::PageTab:
            return QAccessible::PageTab;
        case Pressable::AccessibleKind::CheckBox:
            return QAccessible::CheckBox;
        case Pressable::AccessibleKind::Button:
            break;
    }
    return QAccessible::Button;
}

QAccessible::State PressableAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    switch (pressable()->accessibleKind()) {
        case Pressable::AccessibleKind::PageTab:
            state.selectable = true;
            state.selected = pressable()->isOn();
            break;
        case Pressable::AccessibleKind::CheckBox:
            state.checkable = true;
            state.checked = pressable()->isOn();
            break;
        case Pressable::AccessibleKind::Button:
            break;
    }
    // Pressed is added on top of whatever the kind set, so a held check box reads as both checked
    // and pressed.
    if (pressable()->isDown()) state.pressed = true;
    return state;
}

QStringList PressableAccessible::actionNames() const {
    QStringList names;
    // A disabled control lists none of its own actions, only the base class's.
    if (widget()->isEnabled()) {
        names << pressAction();
        if (pressable()->accessibleKind() == Pressable::AccessibleKind::CheckBox)
            names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void PressableAccessible::doAction(const QString& action) {
    // Both press and toggle lead to the same click, whatever the kind.
    if (action != pressAction() && action != toggleAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    // The enabled check is repeated here because a reader may call an action it listed earlier,
    // after the control has been disabled.
    if (!widget()->isEnabled()) return;
    // After the reader's call has returned: the press may close the page holding the control,
    // and with it this interface.
    QPointer<Pressable> target = pressable();
    // With the control as the timer's context, Qt drops the call if the control is deleted first;
    // the null check covers the pointer in the lambda as well.
    QTimer::singleShot(0, target, [target] {
        if (target) target->click();
    });
}

QStringList PressableAccessible::keyBindingsForAction(const QString& action) const {
    // Space is reported for both press and toggle, since both do what a click does.
    if (action == pressAction() || action == toggleAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
}

RemovableRowAccessible::RemovableRowAccessible(SwipeToRemove* row)
    : QAccessibleWidget(row, QAccessible::ListItem) {}

SwipeToRemove* RemovableRowAccessible::row() const {
    // The cast holds because the only constructor takes a SwipeToRemove.
    return static_cast<SwipeToRemove*>(widget());
}

QString RemovableRowAccessible::removeAction() {
    return QStringLiteral("Remove");
}

QStringList RemovableRowAccessible::actionNames() const {
    QStringList names;
    if (row()->isEnabled() && row()->isRemovable()) names << removeAction();
    return names + QAccessibleWidget::actionNames();
}

void RemovableRowAccessible::doAction(const QString& action) {
    if (action != removeAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    // The enabled and removable checks are repeated here because either may have changed since the
    // action list was read.
    if (!row()->isEnabled() || !row()->isRemovable()) return;
    // Through the row's own Delete key, after the reader's call has returned: the owner asks
    // to confirm, and may remove the row and with it this interface.
    QPointer<SwipeToRemove> target = row();
    QTimer::singleShot(0, target, [target] {
        if (!target) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers the key press at once to the row's own handler, so removal goes
        // through the same path as a real Delete key.
        QCoreApplication::sendEvent(target, &press);
    });
}

QStringList RemovableRowAccessible::keyBindingsForAction(const QString& action) const {
    if (action == removeAction()) return {QStringLiteral("Delete")};
    return QAccessibleWidget::keyBindingsForAction(action);
}

}  // namespace zenmark
