#include "backend/http_transport.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zenmark {

namespace {

constexpr auto authApiVersion = "2024-01-01";
constexpr auto fallbackVersion = "0.1.0";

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
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        pending_.remove(reply);
        reply->deleteLater();
        const HttpAnswer answer = answerOf(reply);
        if (done) done(answer);
    });
}

HttpAnswer HttpTransport::answerOf(QNetworkReply* reply) const {
    HttpAnswer answer;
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
