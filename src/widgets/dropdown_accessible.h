#pragma once

#include "widgets/accessible_items.h"
#include "widgets/text_accessible.h"

#include <QAccessibleWidget>

namespace zenmark {

class CustomDropdownButton;
class DropdownMenuList;

// A drop-down field as a reader sees it: a combo box whose value is the chosen (or typed)
// entry, placed where the field is drawn, not over the room kept for its floating label. The
// value is its text too: the desktop's bridge passes a combo box's value on only as text.
class DropdownAccessible : public QAccessibleWidget, public PlainTextInterface {
  public:
    explicit DropdownAccessible(CustomDropdownButton* dropdown);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    using PlainTextInterface::text;
    QString plainText() const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

  private:
    CustomDropdownButton* dropdown() const;
};

// The open list as a reader sees it: a list with one item per shown row, each pressable to
// choose it as a click would.
class DropdownListAccessible : public ItemsAccessible {
  public:
    explicit DropdownListAccessible(DropdownMenuList* list);

    std::vector<AccessibleItem> items() const override;
    void doItemAction(int index, const QString& action) override;

  private:
    DropdownMenuList* list() const;
    CustomDropdownButton* field() const;
};

}  // namespace zenmark
