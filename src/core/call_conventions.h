#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>

#include <functional>

namespace zenmark {

// The fixed prefixes that call sites put in front of a caught error's text.
namespace ErrorPrefix {
inline constexpr auto featureUsage = "Error logging feature usage: ";
inline constexpr auto banners = "Error fetching banners: ";
}  // namespace ErrorPrefix

inline constexpr auto unexpectedFormatPrefix = "Unexpected response format: ";

// The kind check: a value of the expected kind passes; null or any other kind becomes
// "Unexpected response format: " followed by the value's text form. A failure passes through.
Error unexpectedFormat(const Json& value);
Result<Json> expectArray(const Result<Json>& result);
Result<Json> expectObject(const Result<Json>& result);

// Fire and forget: the completion callback for calls nobody waits for writes the prefix and
// the error's message as one console line.
void printFailure(const QString& prefix, const Error& error);

template <typename T>
std::function<void(Result<T>)> printFailureWith(const QString& prefix) {
    return [prefix](const Result<T>& result) {
        if (!result.ok()) printFailure(prefix, result.error());
    };
}

}  // namespace zenmark
