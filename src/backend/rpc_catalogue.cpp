/*
 * Looks up the largest answer body an RPC may send and turns a hall ticket number into the integer
 * and JSON forms that RPC parameters need. Every integer form goes through hallTicketAsInteger, so
 * a number that does not parse becomes an Error, which each wrapper passes on unchanged.
 */
#include "backend/rpc_catalogue.h"

#include "core/hall_ticket.h"

namespace zenmark {

qint64 answerLimitFor(const QString& rpcName) {
    constexpr qint64 megabyte = 1 << 20;
    // A row of a ranking list is about 200 bytes: 8 MB hold some 40,000 students, several
    // times the largest year of the university.
    constexpr qint64 rankingListLimit = 8 * megabyte;
    constexpr qint64 otherLimit = megabyte;
    // Matching is by prefix, so every query variant of the two families counts:
    // "studentranking_pycd" and "semesterranking_y" get 8 × 1,048,576 = 8,388,608 bytes, while
    // "collegeranking_y" gets 1,048,576.
    for (const char* family : {RpcFamily::studentranking, RpcFamily::semesterranking}) {
        if (rpcName.startsWith(QLatin1String(family))) return rankingListLimit;
    }
    return otherLimit;
}

Result<qint64> htnoAsInteger(const QString& htno) {
    const std::optional<qint64> number = hallTicketAsInteger(htno);
    if (!number) return Error{QStringLiteral("Invalid hall ticket number: ") + htno};
    return *number;
}

Result<Json> htnoAsJsonInteger(const QString& htno) {
    const Result<qint64> number = htnoAsInteger(htno);
    if (!number.ok()) return number.error();
    return Json(number.value());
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
