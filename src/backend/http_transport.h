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

struct HttpRequest {
    QByteArray method = "POST";
    Service service = Service::Rest;
    QString path;  // below the service root, e.g. "/rpc/fetch_yc" or "/token"
    QUrlQuery query;
    std::optional<QByteArray> body;
    QByteArray contentType = "application/json";
    QString bearer;  // the user's access token, or the anon key
};

// Sends requests to the project with the headers every request carries and a transfer
// timeout, and reports what came back. Answers arrive on the thread's event loop, never
// before send() returns. Requests still open when the transport dies are dropped silently.
class HttpTransport : public QObject {
    Q_OBJECT

  public:
    HttpTransport(const SupabaseSettings& settings, QObject* parent = nullptr);
    ~HttpTransport() override;

    void send(const HttpRequest& request, std::function<void(HttpAnswer)> done);

    QUrl urlFor(const HttpRequest& request) const;

  private:
    HttpAnswer answerOf(QNetworkReply* reply) const;

    SupabaseSettings settings_;
    QByteArray clientInfo_;
    QNetworkAccessManager network_;
    QSet<QNetworkReply*> pending_;
};

}  // namespace zenmark
