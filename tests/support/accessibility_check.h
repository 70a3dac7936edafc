// Screen-reader check shared by page tests: every visible control that takes keyboard focus
// must carry a name a screen reader can speak (its text, or an accessible name).
// Header-only, because only the widget tests include it and the support library has no Qt
// Widgets.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <vector>

namespace zenmark::test {

inline QString describeWidget(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += " '" + widget->objectName() + "'";
    if (!widget->accessibleName().isEmpty()) text += " \"" + widget->accessibleName() + "\"";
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

// A control and what is wrong with it, for audits that report every finding at once.
struct ControlProblem {
    QString control;
    QString problem;
    const QWidget* cover = nullptr;  // what lies over a control whose focus cannot be seen
};

// The controls a keyboard user must be able to reach under root: visible, enabled, taking
// focus by Tab. A widget that hands its focus to another (a focus proxy) is reached as that
// one.
inline std::vector<QWidget*> tabStops(const QWidget* root) {
    std::vector<QWidget*> stops;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || !widget->isEnabled() || widget->focusProxy()) continue;
        if (widget->focusPolicy() & Qt::TabFocus) stops.push_back(widget);
    }
    return stops;
}

// Pressable-looking controls (buttons, anything with a pointing-hand cursor) that take no
// keyboard focus, so that a keyboard user can never press them. A control inside a parent
// that takes the focus for it (a tab strip moving its selection with the arrows) is fine.
inline std::vector<QWidget*> unfocusablePressables(const QWidget* root) {
    std::vector<QWidget*> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || !widget->isEnabled()) continue;
        if (widget->focusPolicy() & Qt::TabFocus || widget->focusProxy()) continue;
        if (widget->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        const bool pressable = qobject_cast<QAbstractButton*>(widget) ||
                               (widget->testAttribute(Qt::WA_SetCursor) &&
                                widget->cursor().shape() == Qt::PointingHandCursor);
        if (!pressable) continue;
        bool handledByParent = false;
        for (QWidget* p = widget->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (p->focusPolicy() & Qt::TabFocus) handledByParent = true;
        }
        if (!handledByParent) found.push_back(widget);
    }
    return found;
}

// The part of `widget` that its parents up to root leave in view (a scroll area clips what is
// scrolled away), in root's coordinates.
inline QRect shownArea(const QWidget* root, const QWidget* widget) {
    QRect area(widget->mapTo(root, QPoint(0, 0)), widget->size());
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        area &= QRect(p == root ? QPoint(0, 0) : p->mapTo(root, QPoint(0, 0)), p->size());
        if (p == root) break;
    }
    return area;
}

// The part of root around `control` where its focus indication may show: the control and
// those of its parents that are barely larger (an outlined field around its line edit).
inline QRect focusArea(const QWidget* root, const QWidget* control) {
    constexpr int slack = 48;
    constexpr int margin = 6;
    QRect area(control->mapTo(root, QPoint(0, 0)), control->size());
    for (const QWidget* p = control->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (p->width() > control->width() + slack || p->height() > control->height() + slack) break;
        area |= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
    }
    return area.adjusted(-margin, -margin, margin, margin) & root->rect();
}

// Walks the focus chain of root's window with the Tab key and reports controls that Tab
// never reaches, controls that keep the Tab key, and controls whose focus cannot be seen
// (the picture of their area is the same focused and unfocused, or the control stays out of
// view). `scope` is the part of root that holds the keyboard (an open dialog), root itself
// by default. Needs root to be a shown top-level window; the focus is put back where it was.
inline std::vector<ControlProblem> keyboardProblems(QWidget* root, QWidget* scope = nullptr) {
    if (!scope) scope = root;
    std::vector<ControlProblem> problems;
    const std::vector<QWidget*> stops = tabStops(scope);
    for (QWidget* widget : unfocusablePressables(scope))
        problems.push_back({describeWidget(widget), "pressable but takes no keyboard focus"});
    if (stops.empty()) return problems;

    root->activateWindow();
    if (!QTest::qWaitForWindowActive(root)) {
        problems.push_back({describeWidget(root), "window never became active"});
        return problems;
    }
    QWidget* focusBefore = QApplication::focusWidget();
    if (focusBefore) focusBefore->clearFocus();

    QSet<QWidget*> reached;
    QWidget* first = nullptr;
    const int maxSteps = int(stops.size()) * 2 + 4;
    for (int step = 0; step < maxSteps; ++step) {
        QWidget* current = QApplication::focusWidget();
        QTest::keyClick(current ? current : root, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused) break;
        if (focused == first) break;  // round the whole chain
        if (focused == current) {
            problems.push_back({describeWidget(focused), "keeps the Tab key"});
            break;
        }
        if (!first) first = focused;
        if (reached.contains(focused)) continue;
        reached.insert(focused);
        if (focused != scope && !scope->isAncestorOf(focused)) {
            problems.push_back({describeWidget(focused), "Tab leaves the open layer"});
            continue;
        }
        if (shownArea(root, focused).isEmpty()) {
            problems.push_back({describeWidget(focused), "focused but out of view"});
            continue;
        }

        // Something lying over the control (a message bar) hides its focus.
        const QPoint centre = shownArea(root, focused).center();
        const QWidget* top = root->childAt(centre);
        if (top && top != focused && !focused->isAncestorOf(top) && !top->isAncestorOf(focused)) {
            problems.push_back({describeWidget(focused), "covered by " + describeWidget(top), top});
            continue;
        }
        // Reached by Tab and in view: compare its area focused and unfocused.
        const QRect area = focusArea(root, focused);
        if (area.isEmpty()) continue;
        const QImage withFocus = root->grab(area).toImage();
        focused->clearFocus();
        const QImage withoutFocus = root->grab(area).toImage();
        focused->setFocus(Qt::TabFocusReason);
        if (withFocus == withoutFocus)
            problems.push_back({describeWidget(focused), "focus is not visible"});
    }
    for (QWidget* stop : stops) {
        if (!reached.contains(stop))
            problems.push_back({describeWidget(stop), "not reachable with Tab"});
    }
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    if (focusBefore) focusBefore->setFocus(Qt::OtherFocusReason);
    return problems;
}

}  // namespace zenmark::test

// Fails the current QtTest function when a focusable control has no accessible name.
#define ZENMARK_VERIFY_ACCESSIBLE(root)                                                    \
    do {                                                                                   \
        const QStringList unnamed_ = ::zenmark::test::unnamedFocusableControls(root);      \
        QVERIFY2(unnamed_.isEmpty(),                                                       \
                 qPrintable("focusable controls without a name: " + unnamed_.join(", "))); \
    } while (false)
