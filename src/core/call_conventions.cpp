#include "core/call_conventions.h"

#include <QDebug>

namespace zenmark {

Error withPrefix(const QString& prefix, const Error& error) {
    return Error{prefix + error.message, error.status};
}

Error unexpectedFormat(const Json& value) {
    return Error{QString::fromLatin1(unexpectedFormatPrefix) + textForm(value)};
}

namespace {

Result<Json> expectKind(const Result<Json>& result, bool (Json::*isKind)() const noexcept) {
    if (!result.ok()) return result;
    if (!(result.value().*isKind)()) return unexpectedFormat(result.value());
    return result;
}

}  // namespace

Result<Json> expectArray(const Result<Json>& result) {
    return expectKind(result, &Json::is_array);
}

Result<Json> expectObject(const Result<Json>& result) {
    return expectKind(result, &Json::is_object);
}

void printFailure(const QString& prefix, const Error& error) {
    qInfo().noquote() << prefix + error.message;
}

}  // namespace zenmark
