/*
 * Shows a widget's painted parts to screen readers as accessible children. ItemsAccessible lists
 * its child widgets first (when asked to), then one ItemAccessible per entry of items(). Each part
 * interface is made lazily, registered with QAccessible and removed along with the parent. An
 * ItemAccessible keeps only its parent and index and reads its name, rect, role, state and actions
 * again from items() on each call, so the number of parts may grow or shrink between questions.
 * describeFigure and announcePartsChanged tell readers when the parts change.
 */
#include "widgets/accessible_items.h"

#include "widgets/accessible_interfaces.h"

#include <QWidget>

namespace zenmark {
namespace {

// A painted part: everything it says comes from its parent's items() at the time of asking,
// so it never holds stale text.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ItemAccessible(ItemsAccessible* parent, int index) : parent_(parent), index_(index) {}

    bool isValid() const override {
        // A part whose index has fallen past the end of items() turns invalid and does not point
        // at another part; if the list grows again, the same interface is valid again.
        return parent_->isValid() && index_ < static_cast<int>(parent_->items().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? item().name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A part with a null rect takes the whole control's rectangle. Otherwise its control-local
    // rect is moved into screen coordinates, which QAccessibleInterface::rect expects.
    QRect rect() const override {
        const QRect local = item().rect;
        auto* widget = static_cast<QWidget*>(parent_->object());
        if (local.isNull() || !widget) return parent_->rect();
        return QRect(widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return item().role; }
    QAccessible::State state() const override {
        QAccessible::State state = item().state;
        // When the control is hidden, each of its parts reports itself hidden too.
        if (parent_->state().invisible) state.invisible = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return item().actions; }
    void doAction(const QString& action) override {
        // The action is checked against the part's current list, so an action the part no longer
        // offers does nothing.
        if (isValid() && item().actions.contains(action)) parent_->doItemAction(index_, action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    AccessibleItem item() const {
        // Copies the whole list to read one part; an index past the end yields a default item with
        // an empty name, the ListItem role and no actions.
        const std::vector<AccessibleItem> all = parent_->items();
        return index_ < static_cast<int>(all.size()) ? all[size_t(index_)] : AccessibleItem{};
    }

    ItemsAccessible* parent_;
    int index_;
};

}  // namespace

ItemsAccessible::ItemsAccessible(QWidget* widget, QAccessible::Role role, bool withChildWidgets)
    : QAccessibleWidget(widget, role), withChildWidgets_(withChildWidgets) {}

ItemsAccessible::~ItemsAccessible() {
    // The part interfaces registered by child() are removed by id when the control's interface
    // goes.
    for (QAccessible::Id id : itemIds_) QAccessible::deleteAccessibleInterface(id);
}

int ItemsAccessible::widgetChildCount() const {
    // Without child widgets, inner widgets such as a scroll area are hidden from readers, and
    // child indices start at the parts.
    return withChildWidgets_ ? QAccessibleWidget::childCount() : 0;
}

int ItemsAccessible::childCount() const {
    return widgetChildCount() + static_cast<int>(items().size());
}

QAccessibleInterface* ItemsAccessible::child(int index) const {
    const int widgets = widgetChildCount();
    if (index < 0) return nullptr;
    if (index < widgets) return QAccessibleWidget::child(index);
    // Children are numbered widgets first, then parts: with 2 child widgets and 3 parts, index 3
    // is part 1.
    const int item = index - widgets;
    if (item >= static_cast<int>(items().size())) return nullptr;
    // Interfaces are made for every part up to the one asked for, so itemIds_[i] is always part i.
    // Ids stay while the parent lives, even when items() shrinks.
    while (static_cast<int>(itemIds_.size()) <= item) {
        auto* made = new ItemAccessible(const_cast<ItemsAccessible*>(this), int(itemIds_.size()));
        itemIds_.push_back(QAccessible::registerAccessibleInterface(made));
    }
    return QAccessible::accessibleInterface(itemIds_[size_t(item)]);
}

int ItemsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    for (size_t i = 0; i < itemIds_.size(); ++i) {
        if (QAccessible::accessibleInterface(itemIds_[i]) == child) {
            // A known part interface that lies past the current items() count is no longer counted
            // as a child.
            return int(i) < static_cast<int>(items().size()) ? widgetChildCount() + int(i) : -1;
        }
    }
    return withChildWidgets_ ? QAccessibleWidget::indexOfChild(child) : -1;
}

QAccessibleInterface* ItemsAccessible::childAt(int x, int y) const {
    if (withChildWidgets_) {
        // Child widgets are hit-tested first, so a widget lying over a part wins.
        if (QAccessibleInterface* found = QAccessibleWidget::childAt(x, y)) return found;
    }
    const int widgets = widgetChildCount();
    const int count = static_cast<int>(items().size());
    for (int i = 0; i < count; ++i) {
        // child() makes a part's interface if it does not exist yet, so hit testing can register
        // new interfaces.
        QAccessibleInterface* item = child(widgets + i);
        if (item && item->rect().contains(x, y)) return item;
    }
    return nullptr;
}

void* ValueAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void describeFigure(QWidget* figure, const QString& description) {
    // A description event goes out only when the text really changes; the reorder event goes out
    // on every call.
    if (figure->accessibleDescription() != description) {
        figure->setAccessibleDescription(description);
        QAccessibleEvent event(figure, QAccessible::DescriptionChanged);
        announceToReaders(&event);
    }
    announcePartsChanged(figure);
}

void announcePartsChanged(QWidget* widget) {
    if (!widget) return;
    // ObjectReorder tells readers to fetch the children again, which asks items() again.
    QAccessibleEvent event(widget, QAccessible::ObjectReorder);
    announceToReaders(&event);
}

}  // namespace zenmark
