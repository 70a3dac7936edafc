#pragma once

#include <string>

#include "pg_connection.h"

namespace devstack {

// One connection per worker thread and role: libpq connections are not thread-safe, and
// httplib serves each request on a pool thread.
class DatabaseLinks {
  public:
    // `adminConninfo` reaches the auth schema; `restConninfo` is the unprivileged login that
    // switches to anon/authenticated/service_role for each RPC.
    DatabaseLinks(std::string adminConninfo, std::string restConninfo);

    PgConnection& admin() const;
    PgConnection& rest() const;

    // Runs `work` and, when the connection turns out to be stale before any statement of it
    // succeeded (the database restarted), reconnects and runs it once more.
    template <typename Work>
    static auto withRetry(PgConnection& connection, Work&& work) {
        const long before = connection.successfulStatements();
        try {
            return work(connection);
        } catch (const PgError& error) {
            if (!error.connectionLost() || connection.successfulStatements() != before) throw;
        }
        connection.reconnect();
        return work(connection);
    }

  private:
    std::string adminConninfo_;
    std::string restConninfo_;
};

}  // namespace devstack
