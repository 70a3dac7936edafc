#include "backend/rpc_catalogue.h"

namespace zenmark {

Result<Json> htnoAsJsonInteger(const QString& htno) {
    constexpr int maxDigits = 18;  // always fits a qint64
    const bool digitsOnly =
        !htno.isEmpty() && htno.size() <= maxDigits &&
        std::all_of(htno.begin(), htno.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsOnly) return Error{QStringLiteral("Invalid hall ticket number: ") + htno};
    return Json(htno.toLongLong());
}

Json htnoAsJsonText(const QString& htno) {
    return Json(toStdString(htno));
}

Result<Json> htnoIntegerParams(const QString& htno) {
    const Result<Json> number = htnoAsJsonInteger(htno);
    if (!number.ok()) return number;
    return Json{{RpcParam::htnoInput, number.value()}};
}

}  // namespace zenmark
