/*
 * Reads JSON numbers as counts. countOf accepts only integers from 0 to maxCount, and isBadCount
 * flags numbers that fail that test, including floats that are negative, too large or fractional.
 */
#include "core/counts.h"

#include <cmath>

namespace zenmark {

std::optional<long long> countOf(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<Json::number_unsigned_t>();
        // An unsigned value is checked against maxCount before the cast, so a value too large for
        // long long never reaches it.
        if (number <= Json::number_unsigned_t(maxCount)) return static_cast<long long>(number);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<Json::number_integer_t>();
        if (number >= 0 && number <= maxCount) return number;
    }
    return std::nullopt;
}

bool isBadCount(const Json& value) {
    if (value.is_number_integer()) return !countOf(value);
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // A float such as 3.0 is not flagged, while 2.5 or -1.0 is; NaN fails both comparisons, so
        // it is flagged too. Strings and other non-numbers fall through and are not flagged.
        return !(number >= 0 && number <= double(maxCount)) || number != std::trunc(number);
    }
    return false;
}

}  // namespace zenmark
