#include "widgets/pressable_accessible.h"

#include <QPointer>
#include <QTimer>

namespace zenmark {

PressableAccessible::PressableAccessible(Pressable* pressable)
    : QAccessibleWidget(pressable, QAccessible::Button) {}

QAccessible::Role PressableAccessible::role() const {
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
    if (pressable()->isDown()) state.pressed = true;
    return state;
}

QStringList PressableAccessible::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        names << pressAction();
        if (pressable()->accessibleKind() == Pressable::AccessibleKind::CheckBox)
            names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void PressableAccessible::doAction(const QString& action) {
    if (action != pressAction() && action != toggleAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    if (!widget()->isEnabled()) return;
    // After the reader's call has returned: the press may close the page holding the control,
    // and with it this interface.
    QPointer<Pressable> target = pressable();
    QTimer::singleShot(0, target, [target] {
        if (target) target->click();
    });
}

QStringList PressableAccessible::keyBindingsForAction(const QString& action) const {
    if (action == pressAction() || action == toggleAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
}

}  // namespace zenmark
