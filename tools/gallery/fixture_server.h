// A small local stand-in for the project's RPCs, for pictures of pages that fetch: every
// POST .../rpc/<name> gets the fixed JSON of that name (null for names it does not know).
#pragma once

#include "core/json.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace zenmark::gallery {

// Points the app's client at http://127.0.0.1:<port> (a closed port makes every call fail).
void useBackendAt(quint16 port);

// Listens on a free local port and points the app's client at itself while it lives.
class FixtureServer : public QObject {
  public:
    explicit FixtureServer(QMap<QString, Json> answers);
    quint16 port() const { return server_.serverPort(); }

  private:
    void read(QTcpSocket* socket);

    QTcpServer server_;
    QMap<QString, Json> answers_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace zenmark::gallery
