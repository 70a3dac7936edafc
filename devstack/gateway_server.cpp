#include "gateway_server.h"

#include <iostream>

#include "http_reply.h"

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
      links_(config_.databaseUrl, conninfoWithUser(config_.databaseUrl, config_.restUser)),
      gate_(codec_),
      authContext_{config_, links_, codec_},
      rpc_(links_, codec_),
      auth_(authContext_),
      updateSource_(links_, codec_),
      storage_(config_.storageDir) {
    installRoutes();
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

    server_.Post(R"(/rest/v1/rpc/([^/]+))",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     if (gate_.admit(request, response))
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

bool GatewayServer::listen() {
    if (!server_.bind_to_port(config_.host, config_.port)) return false;
    std::cout << "zenmark-devstack listening on http://" << config_.host << ":" << config_.port
              << std::endl;
    return server_.listen_after_bind();
}

}  // namespace devstack
