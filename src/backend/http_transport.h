#pragma once

#include "backend/http_answer.h"
#include "backend/supabase_settings.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QNetworkReply;

namespace zenmark {

// The three services under the project address.
enum class Service { Rest, Auth, Functions };

// The largest answer body a request takes unless it says otherwise: far above any answer but
// the ranking lists, small enough to read and parse without a visible pause.
inline constexpr qint64 defaultAnswerLimit = 1 << 20;

struct HttpRequest {
    QByteArray method = "POST";
    Service service = Service::Rest;
    QString path;  // below the service root, e.g. "/rpc/fetch_yc" or "/token"
    QUrlQuery query;
    std::optional<QByteArray> body;
    QByteArray contentType = "application/json";
    QString bearer;                           // the user's access token, or the anon key
    qint64 answerLimit = defaultAnswerLimit;  // bytes; a longer body fails the request
};

// Sends requests to the project with the headers every request carries, a transfer timeout
// (silence), a whole-request deadline (slowness) and a cap on the answer's size, and reports
// what came back; a request cut short by either limit is a transport failure. Answers arrive on the
// thread's event loop, never before send() returns. Requests still open when the transport dies are
// dropped silently.
class HttpTransport : public QObject {
    Q_OBJECT

  public:
    HttpTransport(const SupabaseSettings& settings, QObject* parent = nullptr);
    ~HttpTransport() override;

    void send(const HttpRequest& request, std::function<void(HttpAnswer)> done);

    QUrl urlFor(const HttpRequest& request) const;

  private:
    HttpAnswer answerOf(QNetworkReply* reply) const;
    void watchSize(QNetworkReply* reply, qint64 limit);

    SupabaseSettings settings_;
    QByteArray clientInfo_;
    QNetworkAccessManager network_;
    QSet<QNetworkReply*> pending_;
};

}  // namespace zenmark
