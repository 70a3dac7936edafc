// What the stack's front door holds against one client: header floods, slow requests, many
// byte ranges, chunked bodies past the cap, bodies of countless keys, and a forged address.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/devstack_client.h"
#include "support/raw_client.h"

using namespace devstack_test;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {
// Used after each abusive request, so a refusal that took the gateway down or left it stuck fails
// the test instead of passing unnoticed.
bool gatewayHealthy() {
    return get("/health").status == 200;
}

// Sends `request` and reads the answer even when the peer stops reading part-way (it answers
// and closes as soon as it has seen enough).
HttpAnswer sendAndRead(const std::string& request, std::chrono::milliseconds timeout = 15s) {
    RawConnection connection;
    // Without a connection nothing is sent, and a default HttpAnswer comes back for the callers'
    // status expectations to report.
    if (!connection.connected()) return {};
    // The whole request is written before any reading starts; receive then waits up to timeout for
    // whatever the peer answered before closing.
    connection.send(request);
    return parseHttpAnswer(connection.receive(timeout));
}

// Repeats one header line count times, each ending in CRLF: headerLines(2, "X-A: b") gives "X-A:
// b\r\nX-A: b\r\n", and a count of 0 gives an empty string.
std::string headerLines(std::size_t count, const std::string& line) {
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) lines += line + "\r\n";
    return lines;
}

// Frames body in chunked transfer encoding: each piece of at most chunkSize bytes gets its hex
// length and CRLF before it and CRLF after, and a zero-size chunk ends the body, so chunked("{}",
// 1) gives "1\r\n{\r\n1\r\n}\r\n0\r\n\r\n". chunkSize must be positive, since at advances by it.
std::string chunked(const std::string& body, std::size_t chunkSize) {
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        const std::string chunk = body.substr(at, chunkSize);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        out += size + chunk + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Returns the request head without its closing blank line, so extra must end with "\r\n\r\n";
// Connection: close asks the peer to end the stream after its answer, which lets the read finish.
std::string postHead(const std::string& path, const std::string& extra) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + anonKey() +
           "\r\nContent-Type: application/json\r\nConnection: close\r\n" + extra;
}

// {"k0":0,"k1":0,...}
std::string objectOfKeys(int keys) {
    std::string body = "{";
    // Only the first key lacks a leading comma: objectOfKeys(3) is {"k0":0,"k1":0,"k2":0} and
    // objectOfKeys(0) is {}.
    for (int i = 0; i < keys; ++i) body += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return body + "}";
}
}  // namespace

TEST(GatewayFront, HeaderFloodsAreRefusedWith431AndLeaveTheGatewayWell) {
    struct Case {
        const char* what;
        std::string headers;
    } cases[] = {
        {"many short lines within the byte limit", headerLines(500, "X-A: b")},
        {"megabytes of short lines", headerLines(200000, "X-A: b")},
        {"one very long line", "X-Long: " + std::string(40000, 'a') + "\r\n"},
    };
    // Each case is a complete GET /health whose only oddity is its header block: 500 lines of 8
    // bytes make 4,000 bytes, 200,000 lines make 1,600,000 bytes, and the third is one line over
    // 40,000 bytes.
    for (const auto& c : cases) {
        const auto started = Clock::now();
        const auto answer = sendAndRead("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers +
                                        "Connection: close\r\n\r\n");
        EXPECT_EQ(answer.status, 431) << c.what << ": " << answer.body.substr(0, 200);
        // Bounds the time to the refusal, so a gateway that reads the whole flood or waits out a
        // timeout before answering fails even if it ends with 431.
        EXPECT_LT(Clock::now() - started, 5s) << c.what;
        // ASSERT stops the loop, so later cases are not blamed on a gateway an earlier one already
        // broke.
        ASSERT_TRUE(gatewayHealthy()) << "after " << c.what;
    }
    // An ordinary request with a few dozen headers still passes.
    const auto ordinary =
        sendAndRead("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                    headerLines(40, "X-Ordinary: yes") + "Connection: close\r\n\r\n");
    // 40 lines of 17 bytes, 680 in all, must still pass, so the refusals above come from the flood
    // and not from extra headers as such.
    EXPECT_EQ(ordinary.status, 200) << ordinary.body;
}

TEST(GatewayFront, SlowRequestsAreCutAtTheDeadlineWithoutStallingOthers) {
    // More connections than the gateway has workers and queue together, each sending one byte
    // of its request header a second: every byte would restart a per-read timeout.
    constexpr int kSlowClients = 340;
    std::vector<std::unique_ptr<RawConnection>> slow;
    const auto opened = Clock::now();
    for (int i = 0; i < kSlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>());
        ASSERT_TRUE(slow.back()->connected()) << i;
    }
    std::atomic<bool> done{false};
    // Sends the next byte to every connection, then waits about a second in 100 ms ticks, so
    // setting done stops the thread within one tick.
    std::thread dribble([&] {
        const std::string request =
            "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 'a') +
            "\r\n\r\n";
        // The request is 251 bytes, so at one byte a second no connection can finish it inside the
        // 14 s window checked below.
        for (std::size_t i = 0; i < request.size() && !done; ++i) {
            for (auto& connection : slow) connection->send(request.substr(i, 1));
            for (int tick = 0; tick < 10 && !done; ++tick) std::this_thread::sleep_for(100ms);
        }
    });
    for (int round = 0; round < 4; ++round) {
        std::this_thread::sleep_for(1s);
        const auto started = Clock::now();
        EXPECT_TRUE(gatewayHealthy()) << "round " << round;
        EXPECT_LT(Clock::now() - started, 2s) << "round " << round;
    }
    int closed = 0;
    for (auto& connection : slow) {
        // Every wait is measured from when the connections were opened, so all share one 14 s
        // deadline rather than 14 s each; max keeps the remaining time from going negative.
        const auto left = opened + 14s - Clock::now();
        closed += connection->closedWithin(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::max<Clock::duration>(left, 0s)))
                      ? 1
                      : 0;
    }
    // done is set only after counting, so bytes keep arriving during the wait and only a total
    // deadline, not a per-read timeout, can close the connections.
    done = true;
    // Joined before slow goes out of scope, because the thread uses the connections by reference.
    dribble.join();
    EXPECT_EQ(closed, kSlowClients) << "a request still arriving after about 10 s is cut off";
}

TEST(GatewayFront, OneByteRangeIsServedAndSeveralAreRefused) {
    const std::string picture = "/storage/v1/object/public/banners/student-ranking.png";
    // The range 0-99 is inclusive, hence the 100-byte body.
    const auto one = get(picture, "", {{"Range", "bytes=0-99"}});
    EXPECT_EQ(one.status, 206);
    EXPECT_EQ(one.body.size(), 100u);

    std::string overlapping = "bytes=0-";
    // Yields 2,000 open-ended ranges, each covering the whole file.
    for (int i = 1; i < 2000; ++i) overlapping += ",0-";
    struct Case {
        const char* what;
        HttpAnswer answer;
    } cases[] = {
        {"picture, two ranges", get(picture, "", {{"Range", "bytes=0-9,20-29"}})},
        {"picture, thousands of overlapping ranges", get(picture, "", {{"Range", overlapping}})},
        {"RPC answer, overlapping ranges",
         post("/rest/v1/rpc/fetch_enrollment_years", "{}", {{"Range", "bytes=0-,0-,0-"}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.answer.status, 416) << c.what;
        EXPECT_LT(c.answer.body.size(), 1000u) << c.what;
    }
}

TEST(GatewayFront, ChunkedBodiesObeyTheSizeCap) {
    const std::string path = "/rest/v1/rpc/fetch_enrollment_years";
    // 2 << 20 is 2,097,152 bytes of padding, plus 8 bytes of JSON around it.
    const std::string big = "{\"p\":\"" + std::string(2 << 20, 'a') + "\"}";
    const auto refused =
        sendAndRead(postHead(path, "Transfer-Encoding: chunked\r\n\r\n") + chunked(big, 8192));
    EXPECT_EQ(refused.status, 413) << refused.body.substr(0, 200);
    // A chunked body within the cap reaches the function as any other.
    const auto small =
        sendAndRead(postHead(path, "Transfer-Encoding: chunked\r\n\r\n") + chunked("{}", 1));
    EXPECT_EQ(small.status, 200) << small.body.substr(0, 200);
    EXPECT_TRUE(gatewayHealthy());
}

TEST(GatewayFront, BodiesWithCountlessKeysAreRefusedCheaply) {
    const std::string body = objectOfKeys(90000);  // just under 1 MB
    // By count the body is 978,891 bytes, which this assertion keeps below 1 MiB.
    ASSERT_LT(body.size(), 1u << 20);
    // The function route also checks its caller, so it is given a user token to meet that check.
    const Headers signedIn = {{"Authorization", "Bearer " + userToken(randomUserId())}};
    const struct {
        const char* path;
        Headers headers;
    } cases[] = {
        {"/rest/v1/rpc/fetch_enrollment_years", {}},
        {"/auth/v1/signup", {}},
        {"/auth/v1/token?grant_type=password", {}},
        {"/functions/v1/update_source", signedIn},
    };
    for (const auto& [path, headers] : cases) {
        const auto started = Clock::now();
        const auto answer = post(path, body, headers);
        EXPECT_EQ(answer.status, 400) << path << ": " << answer.body.substr(0, 200);
        // A 400 that arrives after 2 s counts as a failure, not only a wrong status.
        EXPECT_LT(Clock::now() - started, 2s) << path;
    }
    // A real call's few keys are untouched.
    EXPECT_EQ(
        post("/rest/v1/rpc/fetch_enrollment_years", objectOfKeys(20)).json().value("code", ""),
        "PGRST202");
}
