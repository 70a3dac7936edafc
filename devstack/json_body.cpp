/*
 * Screens raw JSON text with one linear character scan before any parse, which bounds nesting
 * depth and the key count cheaply. parseJsonBody runs the scan and then the non-throwing parse.
 */
#include "json_body.h"

namespace devstack {

bool jsonShapeWithin(std::string_view text, int maxDepth, int maxKeys) {
    int depth = 0;
    int keys = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // A backslash makes the next character literal, so an escaped quote does not end
                // the string.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ':' && ++keys > maxKeys) {
            // Outside strings every colon ends an object key.
            return false;
        }
    }
    return true;
}

nlohmann::ordered_json parseJsonBody(std::string_view text, int maxKeys) {
    if (!jsonShapeWithin(text, kMaxJsonDepth, maxKeys))
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    // With exceptions off, malformed text gives a discarded value, the same result as an
    // over-limit shape.
    return nlohmann::ordered_json::parse(text, nullptr, false);
}

}  // namespace devstack
