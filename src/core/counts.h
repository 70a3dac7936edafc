#pragma once

#include "core/json.h"

#include <optional>

namespace zenmark {

// Counts of students, subjects or backlogs. No real one comes near 10^9; a larger or negative
// number is a fault in the answer (or an unsigned value read as signed), never a figure.
inline constexpr long long maxCount = 1'000'000'000;

// An integer in 0 … maxCount; nothing for any other value.
std::optional<long long> countOf(const Json& value);

// True for a number that cannot be a count: below 0, above maxCount, or with a fraction.
bool isBadCount(const Json& value);

}  // namespace zenmark
