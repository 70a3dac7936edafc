// The gateway's database connection pool, on the test instance's database: connections are
// shared and reused, a full pool answers in bounded time, and nothing a request leaves open
// reaches the next one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "connection_pool.h"
#include "database_links.h"

using namespace devstack;
using namespace std::chrono_literals;

namespace {

std::string conninfo() {
    const char* value = std::getenv("ZENMARK_DEVSTACK_DB");
    return value ? value : "host=127.0.0.1 port=54332 dbname=zenmark user=postgres";
}

std::string backendPid(PgConnection& connection) {
    return connection.exec("SELECT pg_backend_pid()").text(0, 0);
}

}  // namespace

TEST(ConnectionPool, ReusesConnectionsAndBoundsTheWaitWhenFull) {
    ConnectionPool pool(conninfo(), 2, 300ms);
    std::string first;
    {
        auto lease = pool.acquire();
        first = backendPid(*lease);
    }
    auto a = pool.acquire();
    auto b = pool.acquire();
    EXPECT_EQ(backendPid(*a), first) << "the idle connection is handed out again";
    EXPECT_NE(backendPid(*b), first);

    const auto started = std::chrono::steady_clock::now();
    try {
        pool.acquire();
        ADD_FAILURE() << "a third lease from a pool of two";
    } catch (const PgError& error) {
        EXPECT_TRUE(error.connectionLost()) << "answered 503 like an unreachable database";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    // A waiting request gets the connection another one gives back.
    std::optional<ConnectionPool::Lease> released(std::move(a));
    std::thread giveBack([&] {
        std::this_thread::sleep_for(50ms);
        released.reset();
    });
    auto c = pool.acquire();
    giveBack.join();
    EXPECT_EQ(backendPid(*c), first);
}

TEST(ConnectionPool, ConnectionLeftInATransactionIsNotHandedOut) {
    ConnectionPool pool(conninfo(), 1, 2s);
    std::string abandoned;
    {
        auto lease = pool.acquire();
        abandoned = backendPid(*lease);
        lease->exec("BEGIN");
        lease->exec("SELECT set_config('role', 'anon', true)");
    }
    auto next = pool.acquire();
    EXPECT_NE(backendPid(*next), abandoned);
    EXPECT_EQ(next->exec("SELECT current_user").text(0, 0), "postgres");
    EXPECT_TRUE(next->reusable());
}

TEST(DatabaseLinksRetry, WorkThatReachedTheServerIsNeverRunTwice) {
    ConnectionPool pool(conninfo(), 1, 2s);
    // The statement ends its own connection after it ran, as a link that drops after a commit
    // looks to the caller.
    int runs = 0;
    EXPECT_THROW(DatabaseLinks::withRetry(pool.acquire(),
                                          [&](PgConnection& connection) {
                                              ++runs;
                                              return connection.exec(
                                                  "SELECT pg_terminate_backend(pg_backend_pid())");
                                          }),
                 PgError);
    EXPECT_EQ(runs, 1);
}

TEST(DatabaseLinksRetry, AConnectionTheServerEndedWhileIdleIsReplacedBeforeUse) {
    ConnectionPool pool(conninfo(), 1, 2s);
    std::string ended;
    {
        auto lease = pool.acquire();
        ended = backendPid(*lease);
    }
    // A restart or an administrator ends the idle connection.
    PgConnection admin(conninfo());
    admin.exec("SELECT pg_terminate_backend($1::int)", {ended});
    std::this_thread::sleep_for(200ms);

    int runs = 0;
    const std::string pid = DatabaseLinks::withRetry(pool.acquire(), [&](PgConnection& c) {
        ++runs;
        return backendPid(c);
    });
    EXPECT_EQ(runs, 1) << "replaced before the statement was sent, not retried after";
    EXPECT_NE(pid, ended);
}
