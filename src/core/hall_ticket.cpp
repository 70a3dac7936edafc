/*
 * Checks and assembles hall ticket numbers, and reads the server's answer on whether a number
 * exists into a HtnoCheck.
 */
#include "core/hall_ticket.h"

namespace zenmark {
namespace {
bool allDigits(const QString& text) {
    // Empty text fails, and only ASCII 0 to 9 pass, so other Unicode digits are refused.
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}
}  // namespace

std::optional<QString> assembleHallTicket(const QString& prefix, const QString& lastDigits) {
    if (!allDigits(prefix) || lastDigits.size() != 3 || !allDigits(lastDigits)) return std::nullopt;
    return prefix + lastDigits;
}

std::optional<qint64> hallTicketAsInteger(const QString& htno) {
    if (!allDigits(htno)) return std::nullopt;
    bool ok = false;
    const qint64 value = htno.toLongLong(&ok, 10);
    // toLongLong reports failure when the digits exceed qint64, as a 20-digit number does.
    if (!ok) return std::nullopt;
    return value;
}

Result<HtnoCheck> readHtnoCheck(const Result<Json>& answer) {
    if (!answer.ok()) return answer.error();
    const Json& value = answer.value();
    if (!value.is_object()) {
        return Error{QStringLiteral("Unexpected response format: ") + textForm(value)};
    }
    HtnoCheck check;
    const auto status = value.find("status");
    // A missing, non-boolean or false "status" leaves known false, and the text "true" does not
    // count either.
    check.known = status != value.end() && status->is_boolean() && status->get<bool>();
    const auto name = value.find("Name");
    if (name != value.end() && name->is_string()) check.name = toQString(name->get<std::string>());
    return check;
}

}  // namespace zenmark
