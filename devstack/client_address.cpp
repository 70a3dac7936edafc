/*
 * Picks the client address for per-client limits: X-Real-IP behind a socket front, else the peer.
 */
#include "client_address.h"

namespace devstack {

std::string clientAddress(const GatewayConfig& config, const httplib::Request& request) {
    if (config.socketPath.empty()) return request.remote_addr;
    return request.get_header_value("X-Real-IP");
}

}  // namespace devstack
