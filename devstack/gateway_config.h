#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devstack {

// The documented secret of local development stacks. Fine on one machine; a deployment must
// pass its own with --jwt-secret.
inline constexpr const char* kLocalDevelopmentJwtSecret =
    "zenmark-local-development-jwt-secret-0123456789";

struct GatewayConfig {
    std::string host = "127.0.0.1";
    int port = 54321;
    std::string databaseUrl = "postgresql://postgres@127.0.0.1:54322/zenmark";
    std::string restUser = "authenticator";
    std::string jwtSecret = kLocalDevelopmentJwtSecret;
    std::string outboxDir;  // empty: mail only in auth.mail_outbox
    std::string storageDir = "supabase/seed/storage";
    std::int64_t tokenLifetime = 3600;
    std::string projectRef = "127";
    std::int64_t otpLifetime = 600;
    int otpMaxAttempts = 5;
    std::int64_t mailInterval = 60;
    std::int64_t refreshReuseInterval = 10;
    std::int64_t flowStateLifetime = 600;
    std::int64_t anonKeyIssuedAt = 1765843200;
    std::int64_t anonKeyExpiresAt = 2081203200;
    bool printAnonKey = false;
};

struct ParsedArguments {
    std::optional<GatewayConfig> config;  // nullopt: print `message` and stop
    std::string message;
    bool failed = false;
};

ParsedArguments parseArguments(const std::vector<std::string>& arguments);
std::string usageText();

// The same connection settings with another login role (for the RPC connections).
std::string conninfoWithUser(const std::string& conninfo, const std::string& user);

}  // namespace devstack
