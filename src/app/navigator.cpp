/*
 * Keeps a vector of pages in step with the stacked widget's children, with the vector's back as
 * the current page. Each change updates the vector, then showTop makes the top page current,
 * focuses it and emits currentPageChanged, with null once the stack is empty. Named routes map a
 * string to a factory; the Named methods build through build and change nothing when the lookup
 * fails. Every page that leaves goes through removePage.
 */
#include "app/navigator.h"

#include "app/page.h"
#include "backend/context_guard.h"

#include <QDebug>

namespace zenmark {

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {
    setObjectName("Navigator");
}

void Navigator::push(Page* page) {
    stack_.push_back(page);
    addWidget(page);
    showTop();
}

void Navigator::pop() {
    if (stack_.empty()) return;
    Page* top = stack_.back();
    stack_.pop_back();
    removePage(top);
    showTop();
}

void Navigator::replace(Page* page) {
    Page* old = stack_.empty() ? nullptr : stack_.back();
    if (old) stack_.pop_back();
    // The old page leaves the vector first so that showTop picks the new page, and it leaves the
    // widget only once the new page is current.
    push(page);
    if (old) removePage(old);
}

void Navigator::pushAndRemoveAll(Page* page) {
    std::vector<Page*> old;
    // The swap empties the stack, so the new page becomes its only entry; the old pages are
    // removed afterwards.
    old.swap(stack_);
    push(page);
    for (Page* p : old) removePage(p);
}

void Navigator::addRoute(const QString& name, PageFactory factory) {
    // A second route with the same name overwrites the first.
    routes_[name] = std::move(factory);
}

bool Navigator::hasRoute(const QString& name) const {
    return routes_.count(name) > 0;
}

Page* Navigator::build(const QString& name) const {
    auto it = routes_.find(name);
    if (it == routes_.end()) {
        qWarning().noquote() << "No route named" << name;
        return nullptr;
    }
    // The factory runs on every call, so each push builds a fresh page.
    return it->second();
}

bool Navigator::pushNamed(const QString& name) {
    Page* page = build(name);
    if (page) push(page);
    return page != nullptr;
}

bool Navigator::replaceNamed(const QString& name) {
    Page* page = build(name);
    if (page) replace(page);
    return page != nullptr;
}

bool Navigator::pushNamedAndRemoveAll(const QString& name) {
    Page* page = build(name);
    if (page) pushAndRemoveAll(page);
    return page != nullptr;
}

Page* Navigator::currentPage() const {
    return stack_.empty() ? nullptr : stack_.back();
}

Navigator* Navigator::of(const QWidget* widget) {
    if (!widget) return nullptr;
    // The walk starts at the widget itself, so a page inside the navigator finds it directly.
    // Widgets outside the stack, such as overlay content, fall back to a search of the window by
    // object name.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return nav;
    }
    return widget->window()->findChild<Navigator*>("Navigator");
}

void Navigator::removePage(Page* page) {
    // Answers still on their way to the page are dropped from now on, not only once the
    // queued deletion has run.
    markContextClosed(page);
    removeWidget(page);
    // Hidden at once, since the deletion only runs once control is back in the event loop.
    page->hide();
    page->deleteLater();
}

void Navigator::showTop() {
    Page* top = currentPage();
    if (top) {
        setCurrentWidget(top);
        top->setFocus();
    }
    // Emitted even when the stack is empty, with a null page.
    emit currentPageChanged(top);
}

}  // namespace zenmark
