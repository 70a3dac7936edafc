#pragma once

#include "core/result.h"

#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace zenmark::testing {

template <typename T>
struct IsResult : std::false_type {};
template <typename T>
struct IsResult<Result<T>> : std::true_type {};

// Catches the result of an asynchronous call so that a test can wait for it. The state is
// shared with the callback, so a callback that fires after the test has moved on is harmless.
// T is the value type: AwaitResult<Json> for Result<Json>, AwaitResult<Done> for an Outcome.
template <typename T>
class AwaitResult {
    static_assert(!IsResult<T>::value, "name the value type: AwaitResult<Done>, not <Outcome>");

  public:
    std::function<void(Result<T>)> callback() const {
        return [state = state_](Result<T> result) {
            state->result = std::move(result);
            ++state->calls;
        };
    }

    bool wait(int timeoutMs = 5000) const {
        return QTest::qWaitFor([this] { return state_->result.has_value(); }, timeoutMs);
    }

    bool arrived() const { return state_->result.has_value(); }
    int calls() const { return state_->calls; }
    const Result<T>& result() const { return *state_->result; }
    bool ok() const { return arrived() && result().ok(); }
    const T& value() const { return result().value(); }
    const Error& error() const { return result().error(); }

  private:
    struct State {
        std::optional<Result<T>> result;
        int calls = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace zenmark::testing
