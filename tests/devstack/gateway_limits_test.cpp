// What one client can do to the gateway: deep JSON, huge bodies, slow sockets, floods of
// reports, and the files it leaves on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "support/devstack_client.h"
#include "support/raw_client.h"

using namespace devstack_test;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

bool gatewayHealthy() {
    const auto health = get("/health");
    return health.status == 200;
}

unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}
}  // namespace

TEST(GatewayLimits, DeeplyNestedJsonIsRefusedBeforeAnythingWalksIt) {
    struct Case {
        const char* path;
        std::string body;
    } cases[] = {
        {"/rest/v1/rpc/fetch_enrollment_years", "{\"p\":" + nested(100000) + "}"},
        {"/auth/v1/signup",
         "{\"email\":\"deep@example.test\",\"password\":\"long-enough\","
         "\"data\":{\"x\":" +
             nested(100000) + "}}"},
        {"/auth/v1/token?grant_type=password", "{\"email\":" + nested(5000) + "}"},
    };
    for (const auto& c : cases) {
        const auto answer = post(c.path, c.body);
        EXPECT_EQ(answer.status, 400) << c.path << ": " << answer.body.substr(0, 200);
        ASSERT_TRUE(gatewayHealthy()) << "the gateway died on " << c.path;
    }
    // Strings may hold brackets, and nesting up to the limit is ordinary JSON.
    const auto shallow = post("/rest/v1/rpc/fetch_enrollment_years",
                              "{\"p\":" + nested(60) + ",\"q\":\"" + std::string(500, '[') + "\"}");
    EXPECT_EQ(shallow.json().value("code", ""), "PGRST202") << shallow.body.substr(0, 200);
}

TEST(GatewayLimits, OversizedBodiesAreRefusedWith413) {
    const std::string big = "{\"p\":\"" + std::string(2 << 20, 'a') + "\"}";
    const auto withoutKey = post("/rest/v1/rpc/fetch_enrollment_years", big, {{"apikey", ""}});
    EXPECT_EQ(withoutKey.status, 413);
    EXPECT_EQ(post("/auth/v1/signup", big).status, 413);
    // A body that fits is still read.
    const std::string fits = "{\"p\":\"" + std::string(512 << 10, 'a') + "\"}";
    EXPECT_EQ(post("/rest/v1/rpc/fetch_enrollment_years", fits).json().value("code", ""),
              "PGRST202");
}

TEST(GatewayLimits, SlowSendersNeitherStallOthersNorKeepTheirWorker) {
    // Twice the workers httplib used to have, each sending a request a byte at a time.
    constexpr int kSlowClients = 16;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>());
        ASSERT_TRUE(slow.back()->connected());
    }
    std::atomic<bool> done{false};
    std::thread dribble([&] {
        const std::string request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (std::size_t i = 0; i < request.size() && !done; ++i) {
            for (auto& connection : slow) connection->send(request.substr(i, 1));
            for (int tick = 0; tick < 30 && !done; ++tick) std::this_thread::sleep_for(100ms);
        }
    });
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(1s);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(gatewayHealthy());
        // Stalled, it would wait out the client's 30 s read timeout; 3 s leaves room for a
        // busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s) << "round " << round;
    }
    int closed = 0;
    for (auto& connection : slow) closed += connection->closedWithin(8s) ? 1 : 0;
    done = true;
    dribble.join();
    EXPECT_EQ(closed, kSlowClients) << "a byte every 3 s must not hold a connection open";
}

TEST(GatewayLimits, KeptAliveClientsBeyondTheDatabaseConnectionsAreAllServed) {
    // Far more clients than the gateway has database connections, each keeping its connection
    // open between requests, as browsers, the app and load tools do.
    constexpr int kClients = 150;
    std::vector<std::unique_ptr<RawConnection>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<RawConnection>());
        ASSERT_TRUE(clients.back()->connected());
    }
    const std::string request =
        "POST /rest/v1/rpc/fetch_enrollment_years HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
        anonKey() + "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    for (int round = 0; round < 2; ++round) {
        for (auto& client : clients) ASSERT_TRUE(client->send(request));
        std::map<int, int> statuses;
        for (auto& client : clients) ++statuses[client->receiveAnswer(20s).status];
        EXPECT_EQ(statuses[200], kClients) << "round " << round << ": " << statuses[503]
                                           << " refused, " << statuses[0] << " unanswered";
    }
}

TEST(GatewayLimits, MissingNumberReportsAreBoundedPerClient) {
    const std::string client = freshClientAddress();
    int accepted = 0;
    HttpAnswer refused;
    for (int i = 0; i < 35; ++i) {
        const std::string number = "2450196609" + std::to_string(10 + i);
        const auto answer = rawRequest(client, "POST", "/rest/v1/rpc/insert_missing_htno",
                                       Json{{"htno_input", number}}.dump());
        if (answer.status == 200) {
            ++accepted;
        } else {
            refused = answer;
            break;
        }
    }
    EXPECT_EQ(accepted, 30);
    EXPECT_EQ(refused.status, 429) << refused.body;
    // Another client is not held back by the first one.
    EXPECT_EQ(rawRequest(freshClientAddress(), "POST", "/rest/v1/rpc/insert_missing_htno",
                         Json{{"htno_input", "245019660910"}}.dump())
                  .status,
              200);
}

TEST(GatewayLimits, MailedCodesAreReadableByTheOwnerOnly) {
    ASSERT_FALSE(devstackDir().empty());
    const std::string email = uniqueEmail("outbox");
    ASSERT_EQ(postJson("/auth/v1/signup", {{"email", email}, {"password", "long-enough"}}).status,
              200);
    const std::filesystem::path outbox = std::filesystem::path(devstackDir()) / "mail";
    EXPECT_EQ(modeOf(outbox), 0700u);
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
        if (newest.empty() || entry.last_write_time() > std::filesystem::last_write_time(newest)) {
            newest = entry.path();
        }
    }
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(modeOf(newest), 0600u) << newest;
}
