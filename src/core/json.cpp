/*
 * Converts between Json, QString and UTF-8 std::string. textForm shows a JSON string without
 * quotes and any other value as its JSON dump.
 */
#include "core/json.h"

namespace zenmark {

QString textForm(const Json& value) {
    if (value.is_string()) return toQString(value.get<std::string>());
    return toQString(value.dump());
}

QString toQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace zenmark
