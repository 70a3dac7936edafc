#include "backend/http_answer.h"

#include "core/json_reader.h"

#include <QList>
#include <QRegularExpression>

namespace zenmark {

namespace {

// A message from a body that is not an error envelope stays this short in the error.
constexpr qsizetype longestBodyLine = 160;

QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return {};
    return toQString(found->get<std::string>());
}

QString serverMessage(const Json& parsed) {
    for (const char* key : {"msg", "message", "error_description", "error"}) {
        const QString text = textOf(parsed, key);
        if (!text.isEmpty()) return text;
    }
    return {};
}

// The legacy auth envelope puts the HTTP status (a number) under "code" and the real code
// under "error_code"; only a textual "code" is a code.
QString serverCode(const Json& parsed, const QByteArray& header) {
    QString code = textOf(parsed, "code");
    if (code.isEmpty()) code = textOf(parsed, "error_code");
    if (code.isEmpty()) code = QString::fromUtf8(header).trimmed();
    if (code.isEmpty()) code = textOf(parsed, "error");
    return code;
}

// "application/json; charset=utf-8" -> "application/json"
QByteArray mediaType(const QByteArray& contentType) {
    return contentType.split(';').first().trimmed().toLower();
}

// A proxy's error page or a stray text: its first line that says something, without markup,
// cut short, so that a whole HTML page never lands in a message bar or the console.
QString firstLineOf(const HttpAnswer& answer) {
    QString text = QString::fromUtf8(answer.body);
    const bool html =
        mediaType(answer.contentType) == "text/html" || text.trimmed().startsWith(QLatin1Char('<'));
    if (html) {
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        text.replace(markup, QStringLiteral("\n"));
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.simplified();
        if (trimmed.isEmpty()) continue;
        if (trimmed.size() <= longestBodyLine) return trimmed;
        return trimmed.left(longestBodyLine - 1) + QChar(0x2026);
    }
    return {};
}

}  // namespace

Error errorFromAnswer(const HttpAnswer& answer) {
    if (answer.transportFailed) return Error{answer.transportError, 0};
    const Result<Json> parsed = readJson(answer.body);
    const Json envelope =
        parsed.ok() && parsed.value().is_object() ? parsed.value() : Json::object();
    QString message = serverMessage(envelope);
    if (message.isEmpty()) message = firstLineOf(answer);
    if (message.isEmpty()) message = answer.reason;
    if (message.isEmpty()) message = QStringLiteral("HTTP status %1").arg(answer.status);
    return Error{message, answer.status, serverCode(envelope, answer.errorCodeHeader)};
}

Result<Json> decodeJsonAnswer(const HttpAnswer& answer) {
    if (!answer.successful()) return errorFromAnswer(answer);
    if (answer.body.trimmed().isEmpty()) return Json(nullptr);
    Result<Json> parsed = readJson(answer.body);
    if (parsed.ok()) return parsed;
    if (parsed.error().code == QLatin1String(JsonFault::tooDeep))
        return Error{QStringLiteral("Invalid JSON in response: ") + parsed.error().message,
                     answer.status, parsed.error().code};
    return Error{QStringLiteral("Invalid JSON in response: ") + firstLineOf(answer), answer.status,
                 parsed.error().code};
}

Result<Json> decodeUnreadAnswer(const HttpAnswer& answer) {
    if (!answer.successful()) return errorFromAnswer(answer);
    return Json(nullptr);
}

Result<Json> decodeFunctionAnswer(const HttpAnswer& answer) {
    if (!answer.successful()) return errorFromAnswer(answer);
    if (mediaType(answer.contentType) == "application/json") return decodeJsonAnswer(answer);
    if (answer.body.isEmpty()) return Json(nullptr);
    // Through QString so that bytes which are not UTF-8 cannot make a later dump() throw.
    return Json(toStdString(QString::fromUtf8(answer.body)));
}

}  // namespace zenmark
