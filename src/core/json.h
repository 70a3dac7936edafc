#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace zenmark {

// Every server answer is read into an ordered object: the server's key order is the order
// the pages list things in, and integers must stay distinct from reals.
using Json = nlohmann::ordered_json;

// The text form of a value as messages show it: a text as itself, null as "null",
// numbers, booleans, arrays and objects as JSON writes them.
QString textForm(const Json& value);

QString toQString(const std::string& utf8);
std::string toStdString(const QString& text);

}  // namespace zenmark
