#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace devstack {

// Deeper JSON than any API call needs; the serialiser and the database walk values
// recursively, so deeper input is refused before anything looks at it.
inline constexpr int kMaxJsonDepth = 64;
// More object keys than any API call sends. Building an ordered object searches its keys on
// every insert, so a body of a hundred thousand keys would cost many seconds of CPU.
inline constexpr int kMaxJsonKeys = 64;

// False when arrays and objects in `text` nest deeper than `maxDepth` or it holds more than
// `maxKeys` object keys in all (strings skipped).
bool jsonShapeWithin(std::string_view text, int maxDepth = kMaxJsonDepth,
                     int maxKeys = kMaxJsonKeys);

// A request body parsed within those limits; a discarded value when it is not JSON or
// exceeds them.
nlohmann::ordered_json parseJsonBody(std::string_view text, int maxKeys = kMaxJsonKeys);

}  // namespace devstack
