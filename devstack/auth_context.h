#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "database_links.h"
#include "gateway_config.h"
#include "jwt_codec.h"
#include "rate_limiter.h"

namespace devstack {

// What every auth service shares: settings, database and token codec.
struct AuthContext {
    const GatewayConfig& config;
    const DatabaseLinks& links;
    const JwtCodec& codec;
    RateLimiter& failedAttempts;  // wrong passwords and codes, per address and per client

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(config.port); }
    std::string issuer() const { return baseUrl() + "/auth/v1"; }
};

// Body fields as the auth API reads them: missing, null or non-text values are empty.
std::string textField(const nlohmann::ordered_json& body, const char* key);
std::string normalizedEmail(const std::string& email);
bool looksLikeEmail(const std::string& email);
// The code-or-link hash of a one-time code.
std::string oneTimeTokenHash(const std::string& email, const std::string& code);
// Percent-encodes everything but unreserved characters.
std::string urlEncode(const std::string& text);
// Throws the 422 weak_password refusal for a password that is too short.
void checkPasswordStrength(const std::string& password);

}  // namespace devstack
