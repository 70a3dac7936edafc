#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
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
    // Sends the body one byte at a time, this often (a server that drips its answer).
    int trickleEveryMs = 0;

    static FakeAnswer json(int status, const Json& body);
    static FakeAnswer raw(int status, const QByteArray& body, const QByteArray& contentType);
    static FakeAnswer noContent();  // 204, no body, no Content-Type
    static FakeAnswer never();
    FakeAnswer after(int ms) const;
    static FakeAnswer cutOff(int status, const Json& body, qsizetype bytesSent);
    static FakeAnswer stalled(int status, const Json& body, qsizetype bytesSent);
    static FakeAnswer trickling(int status, const Json& body, int everyMs);
};

// Answers a hostile or broken server sends, for the client and page tests.
namespace hostile {
// [[[[…0…]]]] nested `depth` levels deep.
FakeAnswer deeplyNested(int depth);
// {"k0":0,"k1":1,…}: one object with `count` keys.
FakeAnswer manyKeys(int count);
// A JSON array of `count` copies of `item`.
Json longList(int count, const Json& item);
// A department or name that is HTML: big red text and a picture read from the local disk
// when a label takes it for rich text.
inline constexpr auto htmlText =
    "<b style=\"color:red;font-size:60px\">CSE</b><img src=\"file:///nonexistent/NoImage.png\">";
// 2^64 - 1 (read as signed: -1) and 2^63 (read as signed: the most negative number).
inline const Json hugeCount = Json(std::uint64_t(18446744073709551615ULL));
inline const Json wrappingCount = Json(std::uint64_t(9223372036854775808ULL));
}  // namespace hostile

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

    // Requests to `path` get no answer until released; the answer is then the one the
    // fixtures give at that moment (a slow server, for exactly as long as a test needs).
    void holdAnswersTo(const QString& path);
    void releaseAnswersTo(const QString& path);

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

    struct HeldRequest {
        QPointer<QTcpSocket> socket;
        RecordedRequest request;
    };

    void acceptConnections();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RecordedRequest& request);
    bool takeRequest(QByteArray& buffer, RecordedRequest& request);
    FakeAnswer answerFor(const RecordedRequest& request) const;
    static void write(QTcpSocket* socket, const FakeAnswer& answer);
    static void trickle(QTcpSocket* socket, const QByteArray& body, int everyMs);

    QTcpServer server_;
    QList<Route> routes_;
    QList<RecordedRequest> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QSet<QString> heldPaths_;
    QList<HeldRequest> held_;
};

}  // namespace zenmark::testing
