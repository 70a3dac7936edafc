#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;

namespace zenmark::testing {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the fake server received it.
struct RecordedRequest {
    QByteArray method;
    QString path;  // without the query, e.g. "/rest/v1/rpc/fetch_yc"
    QUrlQuery query;
    HeaderList headers;
    QByteArray rawBody;
    Json json;  // the body parsed (keys in order); null when empty or not JSON
    bool bodyIsJson = false;

    QByteArray header(const QByteArray& name) const;  // case-insensitive; "" when absent
    bool hasHeader(const QByteArray& name) const;
};

// What the fake server answers.
struct FakeAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    HeaderList headers;
    bool silent = false;  // never answer (a server that hangs)
    int delayMs = 0;      // answer this much later (a slow server), so answers can cross
    // Sends the full Content-Length but only this many bytes of the body (all when negative),
    // then closes the connection (cut off) or keeps it open and sends nothing more (stalled).
    qsizetype bodyBytesSent = -1;
    bool closeAfterSending = false;

    static FakeAnswer json(int status, const Json& body);
    static FakeAnswer raw(int status, const QByteArray& body, const QByteArray& contentType);
    static FakeAnswer noContent();  // 204, no body, no Content-Type
    static FakeAnswer never();
    FakeAnswer after(int ms) const;
    static FakeAnswer cutOff(int status, const Json& body, qsizetype bytesSent);
    static FakeAnswer stalled(int status, const Json& body, qsizetype bytesSent);
};

// An in-process HTTP/1.1 server on 127.0.0.1 (a free port) that records every request and
// answers from fixtures registered by method and path. The newest fixture for a route wins;
// routes without one get 404 with a PostgREST-style error. Keeps connections alive and
// reads Content-Length bodies, which is all Qt Network sends.
class FakeSupabaseServer : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<FakeAnswer(const RecordedRequest&)>;

    explicit FakeSupabaseServer(QObject* parent = nullptr);

    QUrl url() const;  // http://127.0.0.1:<port>

    void on(const QByteArray& method, const QString& path, int status, const Json& body);
    void on(const QByteArray& method, const QString& path, const FakeAnswer& answer);
    void on(const QByteArray& method, const QString& path, Handler handler);

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int countTo(const QString& path) const { return int(requestsTo(path).size()); }
    void clearRequests() { requests_.clear(); }

    // Runs the event loop until at least `count` requests have arrived in total, or to one
    // path; false after the timeout.
    bool waitForRequests(int count, int timeoutMs = 5000);
    bool waitForRequestsTo(const QString& path, int count, int timeoutMs = 5000);

  private:
    struct Route {
        QByteArray method;
        QString path;
        Handler handler;
    };

    void acceptConnections();
    void readFrom(QTcpSocket* socket);
    bool takeRequest(QByteArray& buffer, RecordedRequest& request);
    FakeAnswer answerFor(const RecordedRequest& request) const;
    static void write(QTcpSocket* socket, const FakeAnswer& answer);

    QTcpServer server_;
    QList<Route> routes_;
    QList<RecordedRequest> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace zenmark::testing
