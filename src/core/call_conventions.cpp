#include "core/call_conventions.h"

#include <QDebug>

namespace zenmark {

Error unexpectedFormat(const Json& value) {
    // A message, not a copy of the answer: a megabyte of it helps nobody in a bar or a log.
    constexpr qsizetype longestShown = 300;
    QString shown = textForm(value);
    if (shown.size() > longestShown) shown = shown.left(longestShown - 1) + QChar(0x2026);
    return Error{QString::fromLatin1(unexpectedFormatPrefix) + shown};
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
