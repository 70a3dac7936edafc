/*
 * Serves fixed JSON over plain HTTP on a free loopback port, so pages that fetch get known
 * answers. The constructor listens, connects each incoming socket's readyRead to read, and
 * installs a client pointed at its own port. read gathers bytes in buffers_ for each socket until
 * one whole request is in, then answers with the JSON stored under the last segment of the
 * request's path.
 */
#include "fixture_server.h"

#include "backend/supabase_client.h"

#include <QTcpSocket>
#include <QUrl>

#include <memory>

namespace zenmark::gallery {

void useBackendAt(quint16 port) {
    SupabaseSettings settings;
    settings.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    settings.anonKey = "gallery";
    settings.autoRefresh = false;
    installSupabase(std::make_unique<SupabaseClient>(settings));
}

FixtureServer::FixtureServer(QMap<QString, Json> answers) : answers_(std::move(answers)) {
    // No port is given, so the system picks a free one, and port() reports it.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several sockets, so all pending ones are taken.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    });
    // port() holds the chosen port only after listen has run.
    useBackendAt(port());
}

// Requests may arrive in pieces and several on one kept-alive connection: answer each one
// once its head and its Content-Length bytes of body are in.
void FixtureServer::read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray head = buffer.left(headEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        // mid(15) skips the 15 characters of "content-length:". A request without that header
        // counts as having no body.
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // With headEnd at 100 and a length of 42, the answer waits until 146 bytes have arrived.
    if (buffer.size() < headEnd + 4 + length) return;
    const QString path = QString::fromLatin1(head.split(' ').value(1));
    buffer.remove(0, headEnd + 4 + length);
    // ".../rpc/studentranking_py?x=1" gives "studentranking_py".
    const QString name = path.section('/', -1).section('?', 0, 0);
    // A name with no entry gets Json(), which is written as null.
    const QByteArray body = QByteArray::fromStdString(answers_.value(name, Json()).dump());
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body);
}

}  // namespace zenmark::gallery
