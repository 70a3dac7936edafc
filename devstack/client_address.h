#pragma once

#include <httplib.h>

#include <string>

#include "gateway_config.h"

namespace devstack {

// The address of the client behind a request, for the per-client limits. Behind the front it
// is the front's X-Real-IP (the front always sets it, so a client cannot choose it; only the
// front can reach the gateway's socket); without a front, the peer's own address.
std::string clientAddress(const GatewayConfig& config, const httplib::Request& request);

}  // namespace devstack
