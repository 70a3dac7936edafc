// What a screen reader learns about each control beyond its name, read back through Qt's
// accessibility interfaces as a bridge to the desktop would: pressable controls are buttons,
// page tabs or check boxes with a press action and the state they show; drop-downs are combo
// boxes with their value, placed where the field is drawn, whose open list has one pressable
// item per row; charts and gauges say in words what they show, and have their parts as
// children; a message bar that shows is an alert with its text; a control that takes the focus
// has a role, and a text field its text.
// Header-only, like accessibility_check.h, for the tests that link the widgets.
#pragma once

#include "app/message_bar_host.h"
#include "support/accessibility_check.h"
#include "widgets/accessible_items.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/dropdown_menu_list.h"
#include "widgets/pressable.h"

#include <QAbstractScrollArea>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace zenmark::test {

inline QAccessibleInterface* accessibleOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

inline QStringList actionsOf(QAccessibleInterface* iface) {
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

inline bool shownIn(const QWidget* root, const QWidget* widget) {
    return widget->isVisibleTo(root) && !shownArea(root, widget).isEmpty();
}

// A number as a reader would hear it: never "nan" or "inf".
inline bool speaksOddNumbers(const QString& text) {
    // A category may be called anything ("NaN: not available"); a value never "nan".
    static const QRegularExpression odd(QStringLiteral("\\b(nan|-?inf|-?infinity)\\b(?!:)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return odd.match(text).hasMatch();
}

inline std::vector<ControlProblem> pressableProblems(const QWidget* root) {
    std::vector<ControlProblem> problems;
    std::map<const QWidget*, int> selectedTabs;  // per row of page tabs
    for (Pressable* pressable : root->findChildren<Pressable*>()) {
        if (!pressable->isVisibleTo(root)) continue;
        QAccessibleInterface* iface = accessibleOf(pressable);
        const QString control = describeWidget(pressable);
        const QAccessible::Role role = iface->role();
        const QAccessible::State state = iface->state();
        const QStringList actions = actionsOf(iface);
        switch (pressable->accessibleKind()) {
            case Pressable::AccessibleKind::Button:
                if (role != QAccessible::Button) problems.push_back({control, "not a button"});
                break;
            case Pressable::AccessibleKind::PageTab:
                if (role != QAccessible::PageTab) problems.push_back({control, "not a page tab"});
                if (!state.selectable || bool(state.selected) != pressable->isOn())
                    problems.push_back({control, "page tab without its selected state"});
                if (accessibleOf(pressable->parentWidget())->role() != QAccessible::PageTabList)
                    problems.push_back({control, "page tab outside a page tab list"});
                selectedTabs[pressable->parentWidget()] += pressable->isOn() ? 1 : 0;
                break;
            case Pressable::AccessibleKind::CheckBox:
                if (role != QAccessible::CheckBox) problems.push_back({control, "not a check box"});
                if (!state.checkable || bool(state.checked) != pressable->isOn())
                    problems.push_back({control, "check box without its checked state"});
                break;
        }
        if (pressable->isEnabled() != actions.contains(QAccessibleActionInterface::pressAction()))
            problems.push_back({control, pressable->isEnabled() ? "enabled but has no press action"
                                                                : "disabled but offers a press"});
    }
    for (const auto& [row, selected] : selectedTabs) {
        if (selected != 1)
            problems.push_back({describeWidget(row), QString::number(selected) + " tabs selected"});
    }
    return problems;
}

inline std::vector<ControlProblem> dropdownProblems(const QWidget* root) {
    std::vector<ControlProblem> problems;
    for (auto* dropdown : root->findChildren<CustomDropdownButton*>()) {
        if (!dropdown->isVisibleTo(root)) continue;
        QAccessibleInterface* iface = accessibleOf(dropdown);
        const QString control = describeWidget(dropdown);
        if (iface->role() != QAccessible::ComboBox)
            problems.push_back({control, "not a combo box"});
        if (iface->text(QAccessible::Value) != dropdown->text())
            problems.push_back({control, "value \"" + iface->text(QAccessible::Value) +
                                             "\" is not the field's \"" + dropdown->text() + "\""});
        // The desktop's bridge passes a combo box's value on only through its text.
        QAccessibleTextInterface* text = iface->textInterface();
        if (!text || text->text(0, text->characterCount()) != dropdown->text())
            problems.push_back({control, "value not readable as its text"});
        const QRect field = dropdown->fieldRect().toAlignedRect();
        if (iface->rect() != QRect(dropdown->mapToGlobal(field.topLeft()), field.size()))
            problems.push_back({control, "reported extents are not the field's"});
        if (dropdown->isEnabled() &&
            !actionsOf(iface).contains(QAccessibleActionInterface::pressAction()))
            problems.push_back({control, "cannot be opened through a press"});
        if (bool(iface->state().expanded) != dropdown->isMenuOpen())
            problems.push_back({control, "expanded state differs from its list"});

        DropdownMenuList* list = dropdown->menuList();
        if (!list || !list->isVisible()) continue;
        QAccessibleInterface* listIface = accessibleOf(list);
        if (listIface->role() != QAccessible::List)
            problems.push_back({describeWidget(list), "open list is not a list"});
        if (listIface->childCount() != list->rowCount()) {
            problems.push_back({describeWidget(list), QString("%1 items for %2 rows")
                                                          .arg(listIface->childCount())
                                                          .arg(list->rowCount())});
            continue;
        }
        for (int row = 0; row < list->rowCount(); ++row) {
            QAccessibleInterface* item = listIface->child(row);
            const QString where = describeWidget(list) + QString(" row %1").arg(row);
            if (!item || item->role() != QAccessible::ListItem ||
                item->text(QAccessible::Name).isEmpty())
                problems.push_back({where, "not a named list item"});
            else if (!actionsOf(item).contains(QAccessibleActionInterface::pressAction()))
                problems.push_back({where, "cannot be chosen through a press"});
            else if (listIface->indexOfChild(item) != row || item->parent() != listIface)
                problems.push_back({where, "not linked to its list"});
        }
    }
    return problems;
}

inline std::vector<ControlProblem> figureProblems(const QWidget* root) {
    std::vector<ControlProblem> problems;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        auto* parts = dynamic_cast<AccessibleParts*>(widget);
        auto* value = dynamic_cast<AccessibleValue*>(widget);
        if ((!parts && !value) || !widget->isVisibleTo(root)) continue;
        QAccessibleInterface* iface = accessibleOf(widget);
        const QString control = describeWidget(widget);
        const QString description = iface->text(QAccessible::Description);
        if (description.trimmed().isEmpty())
            problems.push_back({control, "figure without a description"});
        if (speaksOddNumbers(description))
            problems.push_back({control, "description speaks \"" + description + "\""});
        if (parts) {
            const std::vector<AccessibleItem> items = parts->accessibleParts();
            const int widgets = iface->childCount() - int(items.size());
            for (int i = 0; i < int(items.size()); ++i) {
                QAccessibleInterface* item = iface->child(widgets + i);
                if (!item || item->text(QAccessible::Name) != items[size_t(i)].name ||
                    items[size_t(i)].name.isEmpty())
                    problems.push_back({control + QString(" part %1").arg(i), "not readable"});
                else if (!description.contains(items[size_t(i)].name, Qt::CaseInsensitive))
                    problems.push_back(
                        {control, "description leaves out \"" + items[size_t(i)].name + "\""});
            }
        }
        if (value) {
            QAccessibleValueInterface* valueIface = iface->valueInterface();
            const double shown = value->accessibleValue();
            if (!valueIface)
                problems.push_back({control, "gauge without a value"});
            else if (std::isfinite(shown) &&
                     !description.contains(QString::number(shown, 'f', 2)) &&
                     !description.contains(QString::number(shown, 'f', 1)))
                problems.push_back({control, "description \"" + description +
                                                 "\" does not say the value " +
                                                 QString::number(shown)});
        }
    }
    return problems;
}

inline std::vector<ControlProblem> messageBarProblems(const QWidget* root) {
    std::vector<ControlProblem> problems;
    for (auto* host : root->findChildren<MessageBarHost*>()) {
        QWidget* bar = host->currentContent();
        if (!bar || !host->isVisibleTo(root)) continue;
        QAccessibleInterface* iface = accessibleOf(bar);
        if (iface->role() != QAccessible::AlertMessage || iface->text(QAccessible::Name).isEmpty())
            problems.push_back({describeWidget(bar), "message bar is not a named alert"});
    }
    return problems;
}

// A control that takes the focus is announced by its role: "filler" tells a reader nothing of
// what it does. A scroll area is the exception: it takes the focus only so that the keys scroll
// it, and a reader hears its name. A text field shows its text to a reader as text.
inline std::vector<ControlProblem> focusableRoleProblems(const QWidget* root) {
    std::vector<ControlProblem> problems;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractScrollArea*>(widget))
            continue;
        QAccessibleInterface* iface = accessibleOf(widget);
        if (!iface) continue;
        const QString control = describeWidget(widget);
        if (iface->role() == QAccessible::Client)
            problems.push_back({control, "focusable but announced without a role"});
        if (iface->role() == QAccessible::EditableText && !iface->textInterface())
            problems.push_back({control, "text field without readable text"});
    }
    return problems;
}

// Everything above for the controls under root that the user can see.
inline std::vector<ControlProblem> roleProblems(const QWidget* root) {
    std::vector<ControlProblem> problems = pressableProblems(root);
    for (auto& found : focusableRoleProblems(root)) problems.push_back(found);
    for (auto& found : dropdownProblems(root)) problems.push_back(found);
    for (auto& found : figureProblems(root)) problems.push_back(found);
    for (auto& found : messageBarProblems(root)) problems.push_back(found);
    return problems;
}

}  // namespace zenmark::test
