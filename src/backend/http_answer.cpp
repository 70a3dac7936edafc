#include "backend/http_answer.h"

#include <QList>

namespace zenmark {

namespace {

QString serverMessage(const QByteArray& body) {
    const Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (!parsed.is_object()) return {};
    for (const char* key : {"msg", "message", "error_description", "error"}) {
        const auto found = parsed.find(key);
        if (found != parsed.end() && found->is_string() &&
            !found->get_ref<const std::string&>().empty())
            return toQString(found->get<std::string>());
    }
    return {};
}

// "application/json; charset=utf-8" -> "application/json"
QByteArray mediaType(const QByteArray& contentType) {
    return contentType.split(';').first().trimmed().toLower();
}

}  // namespace

Error errorFromAnswer(const HttpAnswer& answer) {
    if (answer.transportFailed) return Error{answer.transportError, 0};
    QString message = serverMessage(answer.body);
    if (message.isEmpty()) message = QString::fromUtf8(answer.body).trimmed();
    if (message.isEmpty()) message = answer.reason;
    if (message.isEmpty()) message = QStringLiteral("HTTP status %1").arg(answer.status);
    return Error{message, answer.status};
}

Result<Json> decodeJsonAnswer(const HttpAnswer& answer) {
    if (!answer.successful()) return errorFromAnswer(answer);
    if (answer.body.trimmed().isEmpty()) return Json(nullptr);
    Json parsed = Json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    if (parsed.is_discarded()) {
        return Error{
            QStringLiteral("Invalid JSON in response: ") + QString::fromUtf8(answer.body.left(200)),
            answer.status};
    }
    return parsed;
}

Result<Json> decodeFunctionAnswer(const HttpAnswer& answer) {
    if (!answer.successful()) return errorFromAnswer(answer);
    if (mediaType(answer.contentType) == "application/json") return decodeJsonAnswer(answer);
    if (answer.body.isEmpty()) return Json(nullptr);
    // Through QString so that bytes which are not UTF-8 cannot make a later dump() throw.
    return Json(toStdString(QString::fromUtf8(answer.body)));
}

}  // namespace zenmark
