#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <utility>

namespace zenmark {

// A completion callback that runs only while its context object lives: an answer that
// arrives after its page has gone does nothing and touches no freed memory. A null context
// means "no guard" (for calls owned by something that lives as long as the program).
// Set on an object that has left the screen for good but whose deletion is still queued (a
// page popped off the navigation stack); answers for it and its children are dropped too.
inline constexpr char contextClosedProperty[] = "zenmark_context_closed";

inline void markContextClosed(QObject* context) {
    if (context) context->setProperty(contextClosedProperty, true);
}

inline bool contextIsAlive(const QPointer<QObject>& context) {
    for (const QObject* o = context.data(); o; o = o->parent()) {
        if (o->property(contextClosedProperty).toBool()) return false;
    }
    return !context.isNull();
}

template <typename... Args>
std::function<void(Args...)> guarded(QObject* context, std::function<void(Args...)> done) {
    if (!done) return [](Args...) {};
    if (context == nullptr) return done;
    return [guard = QPointer<QObject>(context), done = std::move(done)](Args... args) {
        if (contextIsAlive(guard)) done(std::forward<Args>(args)...);
    };
}

}  // namespace zenmark
