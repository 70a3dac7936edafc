#pragma once

#include <httplib.h>

#include "api_key_gate.h"
#include "auth_context.h"
#include "auth_routes.h"
#include "database_links.h"
#include "gateway_config.h"
#include "jwt_codec.h"
#include "rate_limiter.h"
#include "rest_rpc_handler.h"
#include "storage_handler.h"
#include "update_source_function.h"

namespace devstack {

// The whole local API: REST RPCs, auth, the backend function and public storage.
class GatewayServer {
  public:
    explicit GatewayServer(GatewayConfig config);

    // Blocks until stop(); false when the port could not be bound.
    bool listen();
    void stop() { server_.stop(); }

  private:
    void installRoutes();
    void installLimits();

    GatewayConfig config_;
    JwtCodec codec_;
    DatabaseLinks links_;
    ApiKeyGate gate_;
    RateLimiter failedAttempts_;
    AuthContext authContext_;
    RestRpcHandler rpc_;
    AuthRoutes auth_;
    UpdateSourceFunction updateSource_;
    StorageHandler storage_;
    httplib::Server server_;
};

// Database connections per login for these settings: --db-connections, else two per core
// and two more, within half the database's spare connections (there are two logins) and
// 4..64.
int databaseConnectionsFor(const GatewayConfig& config);

// The project's anon key for these settings.
std::string anonKeyFor(const GatewayConfig& config);

}  // namespace devstack
