#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace zenmark {

// A failure as the call sites see it: the server's (or transport's) message, the HTTP
// status when there was an answer (0 otherwise), and the server's machine-readable error
// code when it sent one ("otp_expired", "PGRST202", "23505"; empty otherwise). Callers
// test the code, not the wording.
struct Error {
    QString message;
    int status = 0;
    QString code;
};

template <typename T>
class Result;

template <typename T>
inline constexpr bool isResult = false;
template <typename T>
inline constexpr bool isResult<Result<T>> = true;

// The outcome of an asynchronous call: either a value or an Error.
template <typename T>
class Result {
    // A Result of a Result would turn an error into a success when callbacks are converted.
    static_assert(!isResult<T>, "Result<Result<T>> is never meant");

  public:
    Result(T value) : state_(std::move(value)) {}      // NOLINT: implicit on purpose
    Result(Error error) : state_(std::move(error)) {}  // NOLINT

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& value() { return std::get<T>(state_); }
    const Error& error() const { return std::get<Error>(state_); }

  private:
    std::variant<T, Error> state_;
};

// For calls whose answer carries nothing the caller reads.
struct Done {};
using Outcome = Result<Done>;

}  // namespace zenmark
