/*
 * Reads the reference RPC answers for years, colleges and departments into string lists. valueAt
 * walks a key path through nested objects, and the year, college and department lookups are one-,
 * two- or three-step paths over the fetch_yc, fetch_yd and fetch_ycd maps. Missing steps or values
 * of the wrong kind give empty lists or nullopt instead of errors. Only the two check functions
 * and batchLines fail outright.
 */
#include "core/reference_lists.h"

#include "core/call_conventions.h"

#include <initializer_list>

namespace zenmark::reference {

// An empty path returns the root itself; each step needs the current node to be an object holding
// that key.
const Json* valueAt(const Json& root, std::initializer_list<QString> path) {
    const Json* node = &root;
    for (const QString& key : path) {
        if (!node->is_object()) return nullptr;
        const auto found = node->find(toStdString(key));
        if (found == node->end()) return nullptr;
        node = &*found;
    }
    return node;
}

namespace {

// A missing node, a non-array, or an array holding any non-text all give an empty list.
QStringList textsAt(const Json* node) {
    if (node == nullptr) return {};
    return texts(*node).value_or(QStringList{});
}

QStringList keysAt(const Json* node) {
    return node == nullptr ? QStringList{} : keys(*node);
}

// A year as a number, when it is a text of decimal digits that fits comfortably.
std::optional<qint64> yearNumber(const Json& year) {
    if (!year.is_string()) return std::nullopt;
    const std::string& digits = year.get_ref<const std::string&>();
    // At most 18 digits keeps the sum within qint64, since the largest, 999999999999999999, is
    // below 2^63; 19 digits could overflow. An empty text gives nullopt.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    qint64 number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

Result<Json> checkEnrollmentYears(const Result<Json>& answer) {
    const Result<Json> years = expectArray(answer);
    // A failed answer from expectArray is passed on unchanged; only a successful array with more
    // than 200 entries is turned into an error that gives the count.
    if (years.ok() && years.value().size() > size_t(maxEnrollmentYears))
        return Error{QStringLiteral("Unexpected response format: %1 enrollment years")
                         .arg(years.value().size())};
    return years;
}

Result<Json> checkReferenceMap(const Result<Json>& answer) {
    return expectObject(answer);
}

std::optional<QStringList> texts(const Json& array) {
    if (!array.is_array()) return std::nullopt;
    QStringList list;
    list.reserve(static_cast<qsizetype>(array.size()));
    for (const Json& item : array) {
        if (!item.is_string()) return std::nullopt;
        list.append(toQString(item.get<std::string>()));
    }
    return list;
}

QStringList keys(const Json& object) {
    if (!object.is_object()) return {};
    QStringList list;
    for (const auto& [key, value] : object.items()) list.append(toQString(key));
    return list;
}

QStringList collegesOfYear(const Json& yearColleges, const QString& year) {
    return textsAt(valueAt(yearColleges, {year}));
}

QStringList departmentsOfYear(const Json& yearDepartments, const QString& year) {
    return textsAt(valueAt(yearDepartments, {year}));
}

QStringList collegesInYcd(const Json& ycd, const QString& year) {
    return keysAt(valueAt(ycd, {year}));
}

QStringList departmentsInYcd(const Json& ycd, const QString& year, const QString& college) {
    return keysAt(valueAt(ycd, {year, college}));
}

std::optional<QString> hallTicketPrefix(const Json& ycd, const QString& year,
                                        const QString& college, const QString& department) {
    // The value three levels down must itself be a text; a nested object or a number there gives
    // nullopt.
    const Json* prefix = valueAt(ycd, {year, college, department});
    if (prefix == nullptr || !prefix->is_string()) return std::nullopt;
    return toQString(prefix->get<std::string>());
}

Result<QString> batchLines(const Json& years) {
    if (!years.is_array()) return unexpectedFormat(years);
    QString lines;
    for (const Json& year : years) {
        // One invalid year fails the whole result, so no partial list of lines is returned.
        const std::optional<qint64> start = yearNumber(year);
        if (!start) return Error{QStringLiteral("Invalid year: ") + textForm(year)};
        // The end year is the parsed start plus 4, while the start is printed as textForm gives
        // it, and every line begins with a newline.
        lines += QStringLiteral("\n• %1-%2").arg(textForm(year)).arg(*start + 4);
    }
    return lines;
}

}  // namespace zenmark::reference
