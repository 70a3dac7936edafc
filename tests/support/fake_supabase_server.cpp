/*
 * Serves canned HTTP answers to the client under test over a local socket and records what it
 * sent. Bytes flow from acceptConnections into a per-socket buffer, then readFrom, which uses
 * takeRequest to cut out whole requests. Each request is recorded in requests_, then either parked
 * in held_ or passed to answer. answer picks a fixture through answerFor and writes it now, after
 * a delay, or never. write and trickle shape the bytes, and routes_, requests_, buffers_,
 * heldPaths_ and held_ are shared by all connections.
 */
#include "support/fake_supabase_server.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace zenmark::testing {

namespace {

// Codes not listed still get a non-empty phrase, so the status line keeps its three parts.
QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

// Returns the first header with that name; later duplicates are ignored.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    // Tells an absent header from one sent empty, which header() cannot, since both give "".
    return std::any_of(headers.begin(), headers.end(), [&name](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

FakeAnswer FakeAnswer::json(int status, const Json& body) {
    return raw(status, QByteArray::fromStdString(body.dump()), "application/json; charset=utf-8");
}

FakeAnswer FakeAnswer::raw(int status, const QByteArray& body, const QByteArray& contentType) {
    FakeAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = contentType;
    return answer;
}

// The empty content type makes write emit no Content-Type line, and status 204 suppresses
// Content-Length and the body.
FakeAnswer FakeAnswer::noContent() {
    return raw(204, {}, {});
}

// The other fields keep their defaults; answer() returns before reading any of them.
FakeAnswer FakeAnswer::never() {
    FakeAnswer answer;
    answer.silent = true;
    return answer;
}

// Works on a copy, so any variant can be delayed: json(200, body).after(300) answers 300 ms after
// arrival.
FakeAnswer FakeAnswer::after(int ms) const {
    FakeAnswer answer = *this;
    answer.delayMs = ms;
    return answer;
}

// With a 40-byte body and bytesSent 10, the client reads Content-Length 40 and gets 10 bytes
// before the connection closes.
FakeAnswer FakeAnswer::cutOff(int status, const Json& body, qsizetype bytesSent) {
    FakeAnswer answer = json(status, body);
    answer.bodyBytesSent = bytesSent;
    answer.closeAfterSending = true;
    return answer;
}

// Same short body as cutOff, but the socket stays open, so the client waits for bytes that never
// come.
FakeAnswer FakeAnswer::stalled(int status, const Json& body, qsizetype bytesSent) {
    FakeAnswer answer = json(status, body);
    answer.bodyBytesSent = bytesSent;
    return answer;
}

FakeAnswer FakeAnswer::trickling(int status, const Json& body, int everyMs) {
    FakeAnswer answer = json(status, body);
    answer.trickleEveryMs = everyMs;
    return answer;
}

namespace hostile {

// Depth 3 gives "[[[0]]]"; the body is built as raw bytes, so no Json value of that depth is ever
// made here.
FakeAnswer deeplyNested(int depth) {
    QByteArray body(qsizetype(depth), '[');
    body += '0';
    body += QByteArray(qsizetype(depth), ']');
    return FakeAnswer::raw(200, body, "application/json");
}

// Keys run k0 to k(count-1); a count of 0 gives "{}".
FakeAnswer manyKeys(int count) {
    QByteArray body = "{";
    body.reserve(qsizetype(count) * 14);
    for (int i = 0; i < count; ++i) {
        if (i > 0) body += ',';
        body += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i);
    }
    body += '}';
    return FakeAnswer::raw(200, body, "application/json");
}

Json longList(int count, const Json& item) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(item);
    return list;
}

}  // namespace hostile

// Port 0 lets the system pick a free port; failing to listen aborts, since no test could reach the
// server.
FakeSupabaseServer::FakeSupabaseServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &FakeSupabaseServer::acceptConnections);
    if (!server_.listen(QHostAddress::LocalHost, 0))
        qFatal("FakeSupabaseServer cannot listen: %s", qPrintable(server_.errorString()));
}

QUrl FakeSupabaseServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void FakeSupabaseServer::on(const QByteArray& method, const QString& path, int status,
                            const Json& body) {
    on(method, path, FakeAnswer::json(status, body));
}

void FakeSupabaseServer::on(const QByteArray& method, const QString& path,
                            const FakeAnswer& answer) {
    // Wraps the fixed answer in a handler that returns a copy on every request.
    on(method, path, [answer](const RecordedRequest&) { return answer; });
}

void FakeSupabaseServer::on(const QByteArray& method, const QString& path, Handler handler) {
    // Routes are only appended; answerFor searches from the end, so a later fixture for the same
    // method and path shadows earlier ones.
    routes_.append(Route{method, path, std::move(handler)});
}

// Compares the path exactly; the query string plays no part.
QList<RecordedRequest> FakeSupabaseServer::requestsTo(const QString& path) const {
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : requests_)
        if (request.path == path) matching.append(request);
    return matching;
}

bool FakeSupabaseServer::waitForRequests(int count, int timeoutMs) {
    // qWaitFor runs the event loop, so sockets are read and answered while the test waits.
    return QTest::qWaitFor([&] { return requests_.size() >= count; }, timeoutMs);
}

bool FakeSupabaseServer::waitForRequestsTo(const QString& path, int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return countTo(path) >= count; }, timeoutMs);
}

void FakeSupabaseServer::acceptConnections() {
    // One newConnection signal can stand for several sockets, so all pending ones are taken.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        buffers_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // deleteLater because this runs inside the socket's own signal; the buffer goes first so
        // no stale entry remains.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeSupabaseServer::readFrom(QTcpSocket* socket) {
    // The buffer lives across readyRead calls, so a request split over reads is joined, and one
    // read holding several requests yields each in turn.
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    RecordedRequest request;
    while (takeRequest(buffer, request)) {
        requests_.append(request);
        // Held requests are recorded first, so counts and waits see them even before any answer.
        if (heldPaths_.contains(request.path)) {
            held_.append(HeldRequest{socket, request});
        } else {
            answer(socket, request);
        }
        request = RecordedRequest{};
    }
}

void FakeSupabaseServer::answer(QTcpSocket* socket, const RecordedRequest& request) {
    // The handler runs now, so a delayed answer reflects the fixtures at arrival; held requests
    // are only answered at release.
    const FakeAnswer answer = answerFor(request);
    if (answer.silent) {
        // never answers
    } else if (answer.delayMs > 0) {
        // The socket is the timer's context, so if the connection is gone before the delay ends
        // the write is dropped.
        QTimer::singleShot(answer.delayMs, socket, [socket, answer] { write(socket, answer); });
    } else {
        write(socket, answer);
    }
}

void FakeSupabaseServer::holdAnswersTo(const QString& path) {
    heldPaths_.insert(path);
}

void FakeSupabaseServer::releaseAnswersTo(const QString& path) {
    heldPaths_.remove(path);
    // Emptying held_ first lets requests to other paths go back in their original order.
    const QList<HeldRequest> waiting = std::exchange(held_, {});
    for (const HeldRequest& held : waiting) {
        if (held.request.path != path) {
            held_.append(held);
        } else if (held.socket) {
            answer(held.socket, held.request);
        }
    }
}

// Cuts one complete request off the front of the buffer; false while it is incomplete.
bool FakeSupabaseServer::takeRequest(QByteArray& buffer, RecordedRequest& request) {
    // The head ends at the first blank line; without one the request is incomplete.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    // Splits on '\n' only; the trailing '\r' is removed by the trimmed() calls below.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // A request line without at least a method and target discards the whole buffer, including any
    // requests behind it.
    if (requestLine.size() < 2) {
        buffer.clear();
        return false;
    }
    HeaderList headers;
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a colon, or starting with one, are skipped.
        if (colon <= 0) continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headEnd + 4;
    // E.g. head ending at 100 with Content-Length 20 needs 124 bytes; until then the buffer is
    // left untouched for the next read.
    if (buffer.size() < bodyStart + contentLength) return false;

    const QUrl target(QString::fromUtf8(requestLine[1]));
    request.method = requestLine[0];
    request.path = target.path();
    request.query = QUrlQuery(target);
    request.headers = headers;
    request.rawBody = buffer.mid(bodyStart, contentLength);
    buffer.remove(0, bodyStart + contentLength);
    // Parsing without exceptions yields a discarded value for invalid JSON instead of throwing.
    const Json parsed =
        Json::parse(request.rawBody.constBegin(), request.rawBody.constEnd(), nullptr, false);
    // An empty body counts as not JSON even though parsing it also fails.
    request.bodyIsJson = !request.rawBody.isEmpty() && !parsed.is_discarded();
    request.json = request.bodyIsJson ? parsed : Json(nullptr);
    return true;
}

FakeAnswer FakeSupabaseServer::answerFor(const RecordedRequest& request) const {
    for (auto route = routes_.crbegin(); route != routes_.crend(); ++route)
        if (route->method == request.method && route->path == request.path)
            return route->handler(request);
    // Unmatched routes get a 404 whose body names the path, so a missing fixture shows in the
    // client's error.
    return FakeAnswer::json(404, Json{{"code", "PGRST202"},
                                      {"message", "No fixture for " + request.path.toStdString()},
                                      {"details", nullptr},
                                      {"hint", nullptr}});
}

void FakeSupabaseServer::write(QTcpSocket* socket, const FakeAnswer& answer) {
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                          reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty()) response += "Content-Type: " + answer.contentType + "\r\n";
    for (const auto& [name, value] : answer.headers) response += name + ": " + value + "\r\n";
    if (answer.status != 204)
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    response += "Connection: keep-alive\r\n\r\n";
    // Headers go out at once with the full Content-Length, and the body follows byte by byte.
    if (answer.trickleEveryMs > 0) {
        socket->write(response);
        trickle(socket, answer.body, answer.trickleEveryMs);
        return;
    }
    if (answer.status != 204)
        response += answer.bodyBytesSent < 0 ? answer.body : answer.body.left(answer.bodyBytesSent);
    socket->write(response);
    if (answer.closeAfterSending) {
        socket->flush();
        socket->disconnectFromHost();
    }
}

void FakeSupabaseServer::trickle(QTcpSocket* socket, const QByteArray& body, int everyMs) {
    // Parented to the socket so the timer dies with the connection.
    auto* drip = new QTimer(socket);  // goes with the connection
    // Shared so the position survives between ticks, since the lambda's captured copies are const.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, body, sent] {
        // After the last byte the timer removes itself and the connection stays open.
        if (*sent >= body.size()) {
            drip->deleteLater();
            return;
        }
        socket->write(body.mid(*sent, 1));
        ++*sent;
    });
    drip->start(everyMs);
}

}  // namespace zenmark::testing
