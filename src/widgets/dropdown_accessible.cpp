/*
 * Exposes the custom drop-down field and its open list to screen readers through Qt's
 * accessibility interfaces. The field is reported as a combo box whose value and plain text are
 * the field's text, whose rectangle is the drawn field on screen, and whose expanded state follows
 * isMenuOpen. The list side reads the menu's rows directly, finds the owning field among the
 * window's drop-downs to mark the selected entry, and defers a row press to the event loop.
 */
#include "widgets/dropdown_accessible.h"

#include "widgets/custom_dropdown_button.h"
#include "widgets/dropdown_menu_list.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

namespace zenmark {

DropdownAccessible::DropdownAccessible(CustomDropdownButton* dropdown)
    : QAccessibleWidget(dropdown, QAccessible::ComboBox) {}

CustomDropdownButton* DropdownAccessible::dropdown() const {
    return static_cast<CustomDropdownButton*>(widget());
}

void* DropdownAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Only the text interface is answered here; every other type falls back to the base widget
    // interface.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DropdownAccessible::plainText() const {
    return dropdown()->text();
}

QString DropdownAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return dropdown()->text();
    return QAccessibleWidget::text(t);
}

QRect DropdownAccessible::rect() const {
    const QRect field = dropdown()->fieldRect().toAlignedRect();
    // fieldRect is in widget coordinates; only its top-left corner is mapped to the screen and its
    // size is kept.
    return QRect(dropdown()->mapToGlobal(field.topLeft()), field.size());
}

QAccessible::State DropdownAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = dropdown()->isMenuOpen();
    state.collapsed = !state.expanded;
    state.hasPopup = true;
    // The keyboard focus may sit in the search box child; the field is still reported as focused
    // then.
    if (dropdown()->searchField() && dropdown()->searchField()->hasFocus()) state.focused = true;
    return state;
}

QStringList DropdownAccessible::actionNames() const {
    QStringList names;
    // The two actions are offered only while enabled and listed before the base widget's actions.
    if (widget()->isEnabled()) names << pressAction() << showMenuAction();
    return names + QAccessibleWidget::actionNames();
}

void DropdownAccessible::doAction(const QString& action) {
    if (action != pressAction() && action != showMenuAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    if (!widget()->isEnabled()) return;
    // As a click on the field: it takes the focus (its search box, where it has one) and the
    // list opens, or closes when it was open and the action is a press.
    CustomDropdownButton* field = dropdown();
    field->setFocus(Qt::OtherFocusReason);
    // showMenu on an open list leaves it open; only press toggles it shut.
    if (!field->isMenuOpen())
        field->openMenu();
    else if (action == pressAction())
        field->closeMenu();
}

DropdownListAccessible::DropdownListAccessible(DropdownMenuList* list)
    : ItemsAccessible(list, QAccessible::List, false) {}

DropdownMenuList* DropdownListAccessible::list() const {
    return static_cast<DropdownMenuList*>(widget());
}

CustomDropdownButton* DropdownListAccessible::field() const {
    // The list is a child of the window, not of the field, so the owner is found by checking which
    // drop-down's menuList is this list; null when none matches.
    QWidget* window = list()->parentWidget();
    if (!window) return nullptr;
    for (auto* dropdown : window->findChildren<CustomDropdownButton*>()) {
        if (dropdown->menuList() == list()) return dropdown;
    }
    return nullptr;
}

std::vector<AccessibleItem> DropdownListAccessible::items() const {
    DropdownMenuList* menu = list();
    const CustomDropdownButton* owner = field();
    const std::optional<QString> chosen = owner ? owner->selectedValue() : std::nullopt;
    const QWidget* rows = menu->scroll_->widget();
    const QRect visible(menu->scroll_->viewport()->mapTo(menu, QPoint(0, 0)),
                        menu->scroll_->viewport()->size());
    std::vector<AccessibleItem> result;
    for (int row = 0; row < menu->rowCount(); ++row) {
        const int index = menu->shown_[size_t(row)];
        const DropdownEntry& entry = menu->entries_[size_t(index)];
        AccessibleItem item;
        item.name = entry.label;
        item.rect = QRect(rows->mapTo(menu, QPoint(0, row * DropdownMenuList::rowHeight)),
                          QSize(rows->width(), DropdownMenuList::rowHeight));
        item.state.selectable = true;
        // Nothing is marked selected when no owning field is found.
        item.state.selected = chosen && *chosen == entry.value;
        // Rows are not focusable because the list never takes the focus from its field.
        item.state.focusable = false;
        // Compares entry indices, not row numbers, since highlighted() holds an entry index.
        item.state.active = index == menu->highlighted();
        // Row rects are mapped from the scrolled rows widget, so a row scrolled out of the
        // viewport is marked offscreen.
        item.state.offscreen = !visible.intersects(item.rect);
        item.actions = {QAccessibleActionInterface::pressAction()};
        result.push_back(item);
    }
    return result;
}

void DropdownListAccessible::doItemAction(int index, const QString& action) {
    if (action != QAccessibleActionInterface::pressAction()) return;
    DropdownMenuList* menu = list();
    // index is a shown row; it is turned into an entry index through shown_.
    if (index < 0 || index >= menu->rowCount()) return;
    const int entry = menu->shown_[size_t(index)];
    // After the reader's call has returned: choosing closes the list and may rebuild the page.
    QPointer<DropdownMenuList> target = menu;
    QTimer::singleShot(0, menu, [target, entry] {
        // Nothing is chosen if the list was destroyed or hidden before the timer fired.
        if (target && target->isVisible()) target->chooseEntry(entry);
    });
}

}  // namespace zenmark
