#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pg_connection.h"

namespace devstack {

// Database connections shared by the gateway's workers. A request borrows one only while it
// runs, so far more HTTP connections (kept open by clients between requests) can be served
// than the database has sessions for. Connections open on first need, up to `limit`.
class ConnectionPool {
  public:
    class Lease {
      public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        ~Lease();

        PgConnection& operator*() const { return *connection_; }
        PgConnection* operator->() const { return connection_.get(); }

      private:
        friend class ConnectionPool;
        Lease(ConnectionPool& pool, std::unique_ptr<PgConnection> connection);

        ConnectionPool* pool_;
        std::unique_ptr<PgConnection> connection_;
    };

    ConnectionPool(std::string conninfo, int limit, std::chrono::milliseconds maxWait);

    // Waits up to `maxWait` for a free connection; then throws a PgError marked as a lost
    // connection, which the handlers answer with 503.
    Lease acquire();

    int limit() const { return limit_; }

  private:
    void giveBack(std::unique_ptr<PgConnection> connection);

    const std::string conninfo_;
    const int limit_;
    const std::chrono::milliseconds maxWait_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    int created_ = 0;
};

}  // namespace devstack
