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

}  // namespace zenmark
