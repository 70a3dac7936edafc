#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>

#include <functional>

namespace zenmark {

// The fixed prefixes that call sites put in front of a caught error's text.
namespace ErrorPrefix {
inline constexpr auto rpc = "Error executing RPC: ";
inline constexpr auto studentResultsRpc = "Error executing Student Results RPC: ";
inline constexpr auto subjectAnalyticsRpc = "Error executing Subject Analytics RPC: ";
inline constexpr auto featureUsage = "Error logging feature usage: ";
inline constexpr auto banners = "Error fetching banners: ";
}  // namespace ErrorPrefix

inline constexpr auto unexpectedFormatPrefix = "Unexpected response format: ";

// Wrap and rethrow: the same failure, its message behind a fixed prefix.
Error withPrefix(const QString& prefix, const Error& error);

template <typename T>
Result<T> withPrefix(const QString& prefix, const Result<T>& result) {
    if (result.ok()) return result;
    return withPrefix(prefix, result.error());
}

// The kind check: a value of the expected kind passes; null or any other kind becomes
// "Unexpected response format: " followed by the value's text form. A failure passes through.
Error unexpectedFormat(const Json& value);
Result<Json> expectArray(const Result<Json>& result);
Result<Json> expectObject(const Result<Json>& result);

// Fire and forget: completion callbacks for calls nobody waits for. The printing one writes
// the prefix and the error's message as one console line; the dropping one ignores it.
void printFailure(const QString& prefix, const Error& error);

template <typename T>
std::function<void(Result<T>)> printFailureWith(const QString& prefix) {
    return [prefix](const Result<T>& result) {
        if (!result.ok()) printFailure(prefix, result.error());
    };
}

template <typename T>
std::function<void(Result<T>)> dropFailure() {
    return [](const Result<T>&) {};
}

}  // namespace zenmark
