#include "gateway_server.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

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
      links_(config_.databaseUrl, conninfoWithUser(config_.databaseUrl, config_.restUser),
             databaseConnectionsFor(config_)),
      gate_(codec_),
      failedAttempts_(std::chrono::seconds(60)),
      reports_(std::chrono::seconds(60)),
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
        PgConnection probe(config.databaseUrl);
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
    server_.set_keep_alive_timeout(3);
    // A kept-alive connection gives its worker back now and then, so that connections waiting
    // in the queue get their turn when there are more clients than workers.
    server_.set_keep_alive_max_count(100);
    server_.set_payload_max_length(config_.maxBodyBytes);
    server_.new_task_queue = [this] {
        std::cout << "serving with " << config_.workers << " workers and "
                  << links_.connectionsEach() << " database connections per login" << std::endl;
        return new WorkerPool(config_.workers, config_.queueLimit);
    };
    server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response& response) {
        if (!WorkerPool::refusingOnThisThread()) return httplib::Server::HandlerResponse::Unhandled;
        response.set_header("Retry-After", "1");
        response.set_header("Connection", "close");
        sendJson(response, 503,
                 nlohmann::ordered_json{{"message", "The server is busy; try again shortly."}});
        return httplib::Server::HandlerResponse::Handled;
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
        if (request.matches[1] == "insert_missing_htno" && !admitReport(request, response)) {
            return;
        }
        rpc_.handle(request.matches[1], request, response);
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

// Anyone may report a missing number, so each client may only send a few a minute.
bool GatewayServer::admitReport(const httplib::Request& request, httplib::Response& response) {
    const std::string key = "client:" + request.remote_addr;
    if (reports_.exhausted(key, config_.missingNumberReportsPerClient)) {
        response.set_header("Retry-After", std::to_string(reports_.secondsUntilFree(key)));
        sendPostgrestError(response, 429, "PGRST429", "Too many reports; try again in a minute.");
        return false;
    }
    reports_.record(key);
    return true;
}

namespace {
// httplib listens with a backlog of 5: under a burst of new connections the kernel drops the
// rest, and their clients retry after 1, 3, 7 s. listen() again on the bound socket (still
// single-threaded here) lets the kernel hold a burst while the workers take them.
void widenListenBacklog(int port) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return;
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
            ::listen(fd, 1024);
        }
    }
    closedir(fds);
}
}  // namespace

bool GatewayServer::listen() {
    if (!server_.bind_to_port(config_.host, config_.port)) return false;
    widenListenBacklog(config_.port);
    std::cout << "zenmark-devstack listening on http://" << config_.host << ":" << config_.port
              << std::endl;
    return server_.listen_after_bind();
}

}  // namespace devstack
