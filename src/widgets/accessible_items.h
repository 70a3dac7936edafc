#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>
#include <QStringList>

#include <vector>

namespace zenmark {

// One painted part of a control that a screen reader moves through on its own: a row of an
// open list, a section, bar or point of a chart.
struct AccessibleItem {
    QString name;
    QRect rect;  // in the control's coordinates
    QAccessible::Role role = QAccessible::ListItem;
    QAccessible::State state = {};
    QStringList actions;  // QAccessibleActionInterface names
};

// Implemented by a widget that paints parts a reader should move through one by one.
class AccessibleParts {
  public:
    virtual ~AccessibleParts() = default;
    virtual std::vector<AccessibleItem> accessibleParts() const = 0;
    virtual void doPartAction(int /*index*/, const QString& /*action*/) {}
};

// A widget's interface whose children are its painted parts, after its child widgets (or
// instead of them, for a list whose scroll area is only plumbing). The parts' interfaces are
// made when a reader first asks and live as long as this one.
class ItemsAccessible : public QAccessibleWidget {
  public:
    ItemsAccessible(QWidget* widget, QAccessible::Role role, bool withChildWidgets);
    ~ItemsAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    virtual std::vector<AccessibleItem> items() const = 0;
    virtual void doItemAction(int index, const QString& action) = 0;

  private:
    int widgetChildCount() const;

    bool withChildWidgets_;
    mutable std::vector<QAccessible::Id> itemIds_;
};

// The interface of a widget that implements AccessibleParts.
class PartsAccessible : public ItemsAccessible {
  public:
    PartsAccessible(QWidget* widget, AccessibleParts* parts, QAccessible::Role role)
        : ItemsAccessible(widget, role, true), parts_(parts) {}

    std::vector<AccessibleItem> items() const override { return parts_->accessibleParts(); }
    void doItemAction(int index, const QString& action) override {
        parts_->doPartAction(index, action);
    }

  private:
    AccessibleParts* parts_;
};

// Implemented by a gauge: the number it stands at on its scale.
class AccessibleValue {
  public:
    virtual ~AccessibleValue() = default;
    virtual double accessibleValue() const = 0;
    virtual double accessibleMinimum() const = 0;
    virtual double accessibleMaximum() const = 0;
};

// A gauge as a reader sees it: a figure with a read-only value.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    ValueAccessible(QWidget* widget, AccessibleValue* value)
        : QAccessibleWidget(widget, QAccessible::Chart), value_(value) {}

    void* interface_cast(QAccessible::InterfaceType type) override;
    QVariant currentValue() const override { return value_->accessibleValue(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return value_->accessibleMaximum(); }
    QVariant minimumValue() const override { return value_->accessibleMinimum(); }
    QVariant minimumStepSize() const override { return 0.01; }

  private:
    AccessibleValue* value_;
};

// Tells screen readers that a control's parts changed (a list refilled, a chart redrawn).
void announcePartsChanged(QWidget* widget);

// Gives a figure its description in words and tells readers that it and its parts changed.
void describeFigure(QWidget* figure, const QString& description);

}  // namespace zenmark
