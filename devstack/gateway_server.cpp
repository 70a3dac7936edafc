#include "gateway_server.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "client_address.h"
#include "http_reply.h"
#include "worker_pool.h"

namespace devstack {

std::string anonKeyFor(const GatewayConfig& config) {
    const nlohmann::ordered_json payload = {{"iss", "supabase"},
                                            {"ref", config.projectRef},
                                            {"role", "anon"},
                                            {"iat", config.anonKeyIssuedAt},
                                            {"exp", config.anonKeyExpiresAt}};
    return JwtCodec(config.jwtSecret).sign(payload);
}

GatewayServer::GatewayServer(GatewayConfig config)
    : config_(std::move(config)),
      codec_(config_.jwtSecret),
      links_(conninfoWithUser(config_.databaseUrl, config_.authUser),
             conninfoWithUser(config_.databaseUrl, config_.restUser),
             databaseConnectionsFor(config_)),
      gate_(codec_),
      failedAttempts_(std::chrono::seconds(60)),
      authContext_{config_, links_, codec_, failedAttempts_},
      rpc_(links_, codec_),
      auth_(authContext_),
      updateSource_(links_, codec_),
      storage_(config_.storageDir) {
    installLimits();
    installRoutes();
}

int databaseConnectionsFor(const GatewayConfig& config) {
    if (config.databaseConnections > 0) return config.databaseConnections;
    int connections = 100;
    try {
        PgConnection probe(conninfoWithUser(config.databaseUrl, config.authUser));
        const auto rows = probe.exec(
            "SELECT current_setting('max_connections')::int - "
            "current_setting('superuser_reserved_connections')::int");
        connections = std::stoi(rows.text(0, 0));
    } catch (const std::exception& error) {
        std::cerr << "cannot read max_connections (" << error.what() << "); assuming 100\n";
    }
    // Leave room for psql, the tests and the scripts; two logins share the rest.
    const int allowed = (connections - 10) / 2;
    // More sessions than the cores can run only lengthen every query: a request had better
    // wait briefly in the gateway for a connection than in the kernel's run queue behind
    // dozens of busy backends, where the slowest answers took seconds.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(allowed, 2 * cores + 2), 4, 64);
}

void GatewayServer::installLimits() {
    // Slow senders: a read that stalls this long ends the connection, and an idle kept-alive
    // connection gives its worker back after a few seconds.
    server_.set_read_timeout(config_.readTimeoutSeconds, 0);
    if (config_.socketPath.empty()) {
        server_.set_keep_alive_timeout(3);
        // A kept-alive connection gives its worker back now and then, so that connections
        // waiting in the queue get their turn when there are more clients than workers.
        server_.set_keep_alive_max_count(100);
    } else {
        // The front keeps a few connections open and reuses them for every client; it closes
        // an idle one after 30 s. Closing one here first could meet a request the front has
        // just sent on it, which it cannot safely send again.
        server_.set_keep_alive_timeout(60);
        server_.set_keep_alive_max_count(100000);
    }
    server_.set_payload_max_length(config_.maxBodyBytes);
    server_.new_task_queue = [this] {
        std::cout << "serving with " << config_.workers << " workers and "
                  << links_.connectionsEach() << " database connections per login" << std::endl;
        return new WorkerPool(config_.workers, config_.queueLimit);
    };
    server_.set_pre_routing_handler([this](const httplib::Request& request,
                                           httplib::Response& response) {
        using Outcome = httplib::Server::HandlerResponse;
        if (WorkerPool::refusingOnThisThread()) {
            response.set_header("Retry-After", "1");
            response.set_header("Connection", "close");
            sendJson(response, 503,
                     nlohmann::ordered_json{{"message", "The server is busy; try again shortly."}});
            return Outcome::Handled;
        }
        // The front bounds the bytes of a header; the count of lines is bounded here, before
        // anything walks them.
        if (static_cast<int>(request.headers.size()) > config_.maxHeaderCount) {
            response.set_header("Connection", "close");
            sendJson(response, 431,
                     nlohmann::ordered_json{{"message", "Request header fields too large"}});
            return Outcome::Handled;
        }
        // Each range of a multi-range request repeats the body: one is all a client needs.
        if (request.get_header_value("Range").find(',') != std::string::npos) {
            sendJson(response, 416,
                     nlohmann::ordered_json{{"message", "Only one byte range is served"}});
            return Outcome::Handled;
        }
        return Outcome::Unhandled;
    });
    // Refusals httplib makes itself (an oversized body, a bad request line) get a JSON body
    // like every other answer.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        const std::string message = response.status == 413   ? "Payload too large"
                                    : response.status == 404 ? "Not found"
                                                             : "Bad request";
        sendJson(response, response.status, nlohmann::ordered_json{{"message", message}});
    });
}

void GatewayServer::installRoutes() {
    server_.set_tcp_nodelay(true);
    // Paths only: query strings can carry codes and tokens, which never go to the log.
    server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // One write per line, so that lines of concurrent requests do not interleave.
        const std::string line =
            request.method + " " + request.path + " " + std::to_string(response.status) + "\n";
        std::cout << line << std::flush;
    });
    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::cerr << "unhandled error: " << what << std::endl;
            sendJson(response, 500, nlohmann::ordered_json{{"message", "Internal server error"}});
        });

    server_.Post(R"(/rest/v1/rpc/([^/]+))", [this](const httplib::Request& request,
                                                   httplib::Response& response) {
        if (!gate_.admit(request, response)) return;
        rpc_.handle(request.matches[1], clientAddress(config_, request), request, response);
    });
    auth_.install(server_, gate_);
    server_.Post("/functions/v1/update_source",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     if (gate_.admit(request, response)) updateSource_.handle(request, response);
                 });
    server_.Post(R"(/functions/v1/(.+))", [this](const httplib::Request& request,
                                                 httplib::Response& response) {
        if (!gate_.admit(request, response)) return;
        sendJson(response, 404,
                 nlohmann::ordered_json{{"code", "NOT_FOUND"},
                                        {"message", "Requested function was not found"}});
    });
    // Public buckets need no key, as on a hosted project.
    server_.Get(R"(/storage/v1/object/public/(.+))",
                [this](const httplib::Request& request, httplib::Response& response) {
                    storage_.handle(request.matches[1], response);
                });
    server_.Get("/health", [](const httplib::Request&, httplib::Response& response) {
        sendJson(response, 200, std::string(R"({"status":"ok"})"));
    });
}

namespace {
// The listening socket httplib made for `port`, or -1.
int listeningSocketOf(int port) {
    int found = -1;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return -1;
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2) continue;
        int listening = 0;
        socklen_t length = sizeof listening;
        sockaddr_in address{};
        socklen_t addressLength = sizeof address;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port) {
            found = fd;
        }
    }
    closedir(fds);
    return found;
}

// httplib 0.11 listens on TCP only. Behind the front the gateway must not be reachable on a
// port at all (a client there would skip the front's limits), so the socket httplib bound is
// replaced, under the same descriptor, by a Unix socket only the stack's owner can open.
bool moveOntoUnixSocket(int port, const std::string& path) {
    const int tcp = listeningSocketOf(port);
    sockaddr_un address{};
    if (tcp < 0 || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (unixSocket < 0) return false;
    ::unlink(path.c_str());
    const mode_t previous = ::umask(0177);
    const bool bound =
        ::bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    const bool moved = bound && ::listen(unixSocket, 1024) == 0 && ::dup2(unixSocket, tcp) == tcp;
    ::close(unixSocket);
    return moved;
}

// httplib listens with a backlog of 5: under a burst of new connections the kernel drops the
// rest, and their clients retry after 1, 3, 7 s. listen() again on the bound socket (still
// single-threaded here) lets the kernel hold a burst while the workers take them.
void widenListenBacklog(int port) {
    if (const int fd = listeningSocketOf(port); fd >= 0) ::listen(fd, 1024);
}
}  // namespace

bool GatewayServer::listen() {
    if (!config_.socketPath.empty()) {
        const int port = server_.bind_to_any_port("127.0.0.1");
        if (port <= 0 || !moveOntoUnixSocket(port, config_.socketPath)) return false;
        std::cout << "zenmark-devstack listening on " << config_.socketPath << " behind port "
                  << config_.port << std::endl;
        return server_.listen_after_bind();
    }
    if (!server_.bind_to_port(config_.host, config_.port)) return false;
    widenListenBacklog(config_.port);
    std::cout << "zenmark-devstack listening on http://" << config_.host << ":" << config_.port
              << std::endl;
    return server_.listen_after_bind();
}

}  // namespace devstack
