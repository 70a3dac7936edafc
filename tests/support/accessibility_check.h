// Screen-reader check shared by page tests: every visible control that takes keyboard focus
// must carry a name a screen reader can speak (its text, or an accessible name).
// Header-only, because only the widget tests include it and the support library has no Qt
// Widgets.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

namespace zenmark::test {

inline QString describeWidget(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += " '" + widget->objectName() + "'";
    return text;
}

// The focusable, visible controls under root that have no accessible name.
inline QStringList unnamedFocusableControls(const QWidget* root) {
    QStringList unnamed;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) || !widget->isEnabled()) continue;
        if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
        // A field inside a named composite (a line edit in an outlined field) is spoken
        // through its own accessible name; Qt gives line edits their placeholder otherwise.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QString name = iface ? iface->text(QAccessible::Name) : widget->accessibleName();
        if (name.trimmed().isEmpty()) name = widget->accessibleName();
        if (name.trimmed().isEmpty()) unnamed << describeWidget(widget);
    }
    return unnamed;
}

}  // namespace zenmark::test

// Fails the current QtTest function when a focusable control has no accessible name.
#define ZENMARK_VERIFY_ACCESSIBLE(root)                                                    \
    do {                                                                                   \
        const QStringList unnamed_ = ::zenmark::test::unnamedFocusableControls(root);      \
        QVERIFY2(unnamed_.isEmpty(),                                                       \
                 qPrintable("focusable controls without a name: " + unnamed_.join(", "))); \
    } while (false)
