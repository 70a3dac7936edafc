#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace devstack {

// Deeper JSON than any API call needs; the serialiser and the database walk values
// recursively, so deeper input is refused before anything looks at it.
inline constexpr int kMaxJsonDepth = 64;

// False when arrays and objects in `text` nest deeper than `maxDepth` (strings skipped).
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// A request body parsed with the nesting limit; a discarded value when it is not JSON or
// nests too deep.
nlohmann::ordered_json parseJsonBody(std::string_view text);

}  // namespace devstack
