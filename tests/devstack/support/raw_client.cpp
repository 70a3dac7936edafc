/*
 * Talks HTTP/1.1 to the gateway over raw loopback TCP sockets, so tests control the source address
 * and exactly which bytes go out. A `RawConnection` binds to a chosen 127.x.y.z address and
 * connects to the port taken from the devstack URL. Its readers share one pattern: a fixed
 * deadline, `poll` for the time left, then `recv`. `receiveAnswer` keeps surplus bytes in
 * `pending_` so consecutive answers on one connection split correctly. `rawRequest` builds one
 * request, sends it with `Connection: close`, reads until the server closes and parses the result
 * with `parseHttpAnswer`.
 */
#include "raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <random>

namespace devstack_test {

namespace {
int gatewayPort() {
    const std::string url = devstackUrl();
    return std::stoi(url.substr(url.rfind(':') + 1));
}
}  // namespace

// A failed socket, bind or connect leaves `fd_` at -1, which `connected()` reports; the other
// members assume a connected socket.
RawConnection::RawConnection(const std::string& fromAddress) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(gatewayPort()));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer fail the send instead of raising SIGPIPE; partial sends
        // loop until every byte is out.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// The deadline is fixed once, so `timeout` caps the whole read, not each wait; it stops at close,
// error or timeout and returns what has arrived.
std::string RawConnection::receive(std::chrono::milliseconds timeout) {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[16384];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return out;
}

HttpAnswer RawConnection::receiveAnswer(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[16384];
    for (;;) {
        // Buffered bytes are checked before reading, so an answer already in `pending_` returns at
        // once.
        const auto headEnd = pending_.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const HttpAnswer head = parseHttpAnswer(pending_.substr(0, headEnd + 4));
            const std::string length = head.header("Content-Length");
            // With the blank line at 100 and Content-Length 20, total is 100 + 4 + 20 = 124; with
            // no Content-Length the body counts as empty.
            const std::size_t total = headEnd + 4 + (length.empty() ? 0 : std::stoul(length));
            if (pending_.size() >= total) {
                HttpAnswer answer = parseHttpAnswer(pending_.substr(0, total));
                pending_.erase(0, total);
                return answer;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A timeout or close returns status 0 but keeps any partial bytes in `pending_`.
        if (left.count() <= 0) return {};
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return {};
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        // Data that arrives is read and dropped; only a recv of 0 (close) or an error counts as
        // closed.
        if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
    }
}

std::string freshClientAddress() {
    static std::atomic<int> counter{0};
    // `base` is drawn once per process (0–199), giving a second octet of 10–209. For call n, the
    // fourth octet is 2 + n % 250 and every 250 calls move the pid-based third octet on. Call 0
    // gives 127.(10+base).(pid%250).2, and addresses repeat after 62 500 calls.
    static const int base = static_cast<int>(std::random_device()() % 200);
    const int n = counter++;
    return "127." + std::to_string(10 + base) + "." + std::to_string((getpid() + n / 250) % 250) +
           "." + std::to_string(2 + n % 250);
}

HttpAnswer parseHttpAnswer(const std::string& raw) {
    HttpAnswer answer;
    const auto headEnd = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos) return answer;
    // "HTTP/1.1 200 OK" has its status code at offsets 9–11, here 200.
    answer.status = std::stoi(raw.substr(9, 3));
    std::size_t lineStart = raw.find("\r\n") + 2;
    while (lineStart < headEnd) {
        const auto lineEnd = raw.find("\r\n", lineStart);
        const std::string line = raw.substr(lineStart, lineEnd - lineStart);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            answer.headers.emplace(line.substr(0, colon),
                                   line.substr(line.find_first_not_of(' ', colon + 1)));
        }
        lineStart = lineEnd + 2;
    }
    // The body is everything after the blank line, not cut to Content-Length.
    answer.body = raw.substr(headEnd + 4);
    return answer;
}

HttpAnswer rawRequest(const std::string& fromAddress, const std::string& method,
                      const std::string& path, const std::string& body, const Headers& headers) {
    RawConnection connection(fromAddress);
    if (!connection.connected()) return {};
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The anon key goes first unless the caller passes its own `apikey`.
    if (headers.find("apikey") == headers.end()) request += "apikey: " + anonKey() + "\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    // An empty POST or PUT still gets `Content-Length: 0`.
    if (!body.empty() || method == "POST" || method == "PUT") {
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n";
    }
    // With `Connection: close` the server ends the connection after the answer, which ends
    // `receive` before its 30 s limit.
    request += "Connection: close\r\n\r\n" + body;
    if (!connection.send(request)) return {};
    return parseHttpAnswer(connection.receive(std::chrono::seconds(30)));
}

}  // namespace devstack_test
