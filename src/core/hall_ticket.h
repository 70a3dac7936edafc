#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>

#include <optional>

namespace zenmark {

// The demonstration identity every non-student signs in with.
inline constexpr auto demoHallTicketNumber = "245019660101";

// The full number from the reference list's prefix and the student's last three digits;
// nothing unless both are decimal digits and the digits are exactly three.
std::optional<QString> assembleHallTicket(const QString& prefix, const QString& lastDigits);

// The number as check_htno_exists takes it (a JSON integer); nothing for a text that is not
// a decimal number that fits.
std::optional<qint64> hallTicketAsInteger(const QString& htno);

// The answer of check_htno_exists, read whole.
struct HtnoCheck {
    bool known = false;  // only a boolean "status": true counts
    QString name;        // "Name" when it is a text
};

// A failed call, or an answer that is not an object, fails: the number was not checked.
Result<HtnoCheck> readHtnoCheck(const Result<Json>& answer);

}  // namespace zenmark
