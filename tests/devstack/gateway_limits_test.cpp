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

TEST(GatewayLimits, MissingNumberReportsAreBoundedPerCaller) {
    const auto report = [](const std::string& client, const std::string& number,
                           const Headers& headers = {}) {
        return rawRequest(client, "POST", "/rest/v1/rpc/insert_missing_htno",
                          Json{{"htno_input", number}}.dump(), headers);
    };
    // Numbers of college 2450, batch 2019, CSE that no student has.
    const auto unlisted = [](int roll) { return "245019660" + std::to_string(700 + roll); };
    const std::string client = freshClientAddress();
    int accepted = 0;
    HttpAnswer refused;
    for (int i = 0; i < 15; ++i) {
        // Each claims to come from somewhere else: only the real address counts.
        const auto answer = report(client, unlisted(i),
                                   {{"X-Real-IP", "198.51.100." + std::to_string(i)},
                                    {"X-Forwarded-For", "203.0.113." + std::to_string(i)}});
        if (answer.status == 200) {
            ++accepted;
        } else {
            refused = answer;
            break;
        }
    }
    EXPECT_EQ(accepted, 10);
    EXPECT_EQ(refused.status, 429) << refused.body;
    // A number already reported is answered without adding anything, even for that caller.
    EXPECT_EQ(report(client, unlisted(0)).status, 200);
    // Another caller is not held back by the first one, nor is a signed-in user.
    EXPECT_EQ(report(freshClientAddress(), unlisted(95)).status, 200);
    EXPECT_EQ(
        report(client, unlisted(96), {{"Authorization", "Bearer " + userToken(randomUserId())}})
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
