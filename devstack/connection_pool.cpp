#include "connection_pool.h"

namespace devstack {

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<PgConnection> connection)
    : pool_(&pool), connection_(std::move(connection)) {}

ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), connection_(std::move(other.connection_)) {}

ConnectionPool::Lease::~Lease() {
    if (connection_) pool_->giveBack(std::move(connection_));
}

ConnectionPool::ConnectionPool(std::string conninfo, int limit, std::chrono::milliseconds maxWait)
    : conninfo_(std::move(conninfo)), limit_(limit < 1 ? 1 : limit), maxWait_(maxWait) {}

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, maxWait_, [&] { return !idle_.empty() || created_ < limit_; })) {
        throw PgError("53300", "no database connection became free in time", "", "", true);
    }
    if (!idle_.empty()) {
        // The most recently used one: its backend is warm, and the rest may stay unused.
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++created_;
    // Connecting happens on first use, outside the lock.
    return Lease(*this, std::make_unique<PgConnection>(conninfo_));
}

void ConnectionPool::giveBack(std::unique_ptr<PgConnection> connection) {
    // A connection left inside a transaction (an interrupted request) would hand its state to
    // the next request: it is closed instead, and a fresh one opens when needed.
    const bool reusable = connection->reusable();
    if (!reusable) connection.reset();
    {
        std::lock_guard lock(mutex_);
        if (reusable) {
            idle_.push_back(std::move(connection));
        } else {
            --created_;
        }
    }
    freed_.notify_one();
}

}  // namespace devstack
