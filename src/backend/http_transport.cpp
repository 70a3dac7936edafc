#include "backend/http_transport.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zenmark {

namespace {

constexpr auto authApiVersion = "2024-01-01";
constexpr auto fallbackVersion = "0.1.0";

// Why the transport itself ended a request (a property on the reply).
constexpr auto endedBy = "zenmarkEndedBy";
constexpr auto endedByDeadline = "deadline";
constexpr auto endedBySize = "size";

void endReply(QNetworkReply* reply, const char* why) {
    if (reply->isFinished()) return;
    reply->setProperty(endedBy, QByteArray(why));
    reply->abort();
}

QString serviceRoot(Service service) {
    switch (service) {
        case Service::Rest:
            return QStringLiteral("/rest/v1");
        case Service::Auth:
            return QStringLiteral("/auth/v1");
        case Service::Functions:
            return QStringLiteral("/functions/v1");
    }
    return {};
}

}  // namespace

HttpTransport::HttpTransport(const SupabaseSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QString::fromLatin1(fallbackVersion);
    clientInfo_ = "zenmark/" + version.toUtf8();
}

HttpTransport::~HttpTransport() {
    // Nobody waits for these any more; make sure no callback runs into a dying client.
    for (QNetworkReply* reply : std::as_const(pending_)) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

QUrl HttpTransport::urlFor(const HttpRequest& request) const {
    QUrl url = settings_.url;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    url.setPath(base + serviceRoot(request.service) + request.path);
    url.setQuery(request.query);
    return url;
}

void HttpTransport::send(const HttpRequest& request, std::function<void(HttpAnswer)> done) {
    QNetworkRequest networkRequest(urlFor(request));
    networkRequest.setRawHeader("apikey", settings_.anonKey.toUtf8());
    networkRequest.setRawHeader("Authorization", "Bearer " + request.bearer.toUtf8());
    networkRequest.setRawHeader("X-Client-Info", clientInfo_);
    if (request.service == Service::Auth)
        networkRequest.setRawHeader("X-Supabase-Api-Version", authApiVersion);
    if (request.body) networkRequest.setRawHeader("Content-Type", request.contentType);
    networkRequest.setTransferTimeout(static_cast<int>(settings_.transferTimeout.count()));

    QNetworkReply* reply = network_.sendCustomRequest(networkRequest, request.method,
                                                      request.body.value_or(QByteArray{}));
    pending_.insert(reply);
    watchSize(reply, request.answerLimit);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] { endReply(reply, endedByDeadline); });
    deadline->start(settings_.requestDeadline);
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        pending_.remove(reply);
        reply->deleteLater();
        const HttpAnswer answer = answerOf(reply);
        if (done) done(answer);
    });
}

// A body over the limit is not read to its end: announced by Content-Length it ends the
// request before the first byte, else as soon as more than the limit has arrived.
void HttpTransport::watchSize(QNetworkReply* reply, qint64 limit) {
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) endReply(reply, endedBySize);
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received) {
        if (received > limit) endReply(reply, endedBySize);
    });
    reply->setProperty("zenmarkAnswerLimit", limit);
}

HttpAnswer HttpTransport::answerOf(QNetworkReply* reply) const {
    HttpAnswer answer;
    const QByteArray ended = reply->property(endedBy).toByteArray();
    if (ended == endedBySize) {
        answer.transportFailed = true;
        answer.transportError = QStringLiteral("The answer is larger than %1 bytes")
                                    .arg(reply->property("zenmarkAnswerLimit").toLongLong());
        return answer;
    }
    if (ended == endedByDeadline) {
        answer.transportFailed = true;
        answer.transportError = QStringLiteral("The request took longer than %1 ms")
                                    .arg(settings_.requestDeadline.count());
        return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt's codes below 100 are network-level faults: a connection that was refused, reset or
    // cut off, or a transfer that stalled. Whatever status line came first, the answer is
    // then incomplete and must not pass for a success.
    const int networkError = int(reply->error());
    if (!status.isValid() || (networkError >= 1 && networkError <= 99)) {
        answer.transportFailed = true;
        // The transfer timeout ends a request by cancelling it; nothing else here cancels.
        answer.transportError = reply->error() == QNetworkReply::OperationCanceledError
                                    ? QStringLiteral("The request timed out after %1 ms")
                                          .arg(settings_.transferTimeout.count())
                                    : reply->errorString();
        return answer;
    }
    answer.status = status.toInt();
    answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    answer.contentType = reply->rawHeader("Content-Type");
    answer.errorCodeHeader = reply->rawHeader("x-sb-error-code");
    answer.body = reply->readAll();
    return answer;
}

}  // namespace zenmark
