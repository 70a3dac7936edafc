#pragma once

#include <string>

#include "connection_pool.h"
#include "pg_connection.h"

namespace devstack {

// The gateway's two database logins, each a pool of connections that requests borrow while
// they run (libpq connections are not thread-safe: one request uses one at a time).
class DatabaseLinks {
  public:
    // `adminConninfo` reaches the auth schema; `restConninfo` is the unprivileged login that
    // switches to anon/authenticated/service_role for each RPC. Each login opens up to
    // `connectionsEach` connections.
    DatabaseLinks(std::string adminConninfo, std::string restConninfo, int connectionsEach);

    ConnectionPool::Lease admin() const;
    ConnectionPool::Lease rest() const;
    int connectionsEach() const { return rest_.limit(); }

    // Runs `work` on the borrowed connection and, when the link turns out to be lost before
    // any statement of it was sent (the database restarted), reconnects and runs it once more.
    // Work that sent a statement is never repeated: the statement may have committed before
    // the link dropped, and a write must not happen twice.
    template <typename Work>
    static auto withRetry(ConnectionPool::Lease lease, Work&& work) {
        PgConnection& connection = *lease;
        const long sentBefore = connection.statementsSent();
        try {
            return work(connection);
        } catch (const PgError& error) {
            if (!error.connectionLost() || connection.statementsSent() != sentBefore) throw;
        }
        connection.reconnect();
        return work(connection);
    }

  private:
    mutable ConnectionPool admin_;
    mutable ConnectionPool rest_;
};

}  // namespace devstack
