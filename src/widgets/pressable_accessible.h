#pragma once

#include "widgets/pressable.h"

#include <QAccessibleWidget>

namespace zenmark {

// A pressable control as a reader sees it: a push button, page tab or check box whose press
// action does what a click does.
class PressableAccessible : public QAccessibleWidget {
  public:
    explicit PressableAccessible(Pressable* pressable);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

  private:
    Pressable* pressable() const { return static_cast<Pressable*>(widget()); }
};

class SwipeToRemove;

// A row that can be removed (a calculator's subject or semester) as a reader sees it: a list
// item with a "Remove" action, offered while the row may go, that asks as the Delete key does.
class RemovableRowAccessible : public QAccessibleWidget {
  public:
    explicit RemovableRowAccessible(SwipeToRemove* row);

    static QString removeAction();

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

  private:
    SwipeToRemove* row() const;
};

}  // namespace zenmark
