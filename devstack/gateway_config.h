#pragma once

#include <cstddef>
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
    // The port clients reach: the gateway's own, or that of the front that passes requests on.
    int port = 54321;
    // When set, the gateway listens on this Unix socket instead of the port, behind a front
    // that owns the port and names each client in X-Real-IP.
    std::string socketPath;
    std::string databaseUrl = "postgresql://postgres@127.0.0.1:54322/zenmark";
    std::string restUser = "authenticator";
    std::string authUser = "supabase_auth_admin";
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
    // Connection workers: each serves one client connection (kept alive between requests)
    // at a time, and borrows a database connection only while a request runs.
    int workers = 256;
    // Accepted connections that may wait for a worker before new ones are refused with 503.
    int queueLimit = 64;
    // Database connections per login (RPC and auth); 0: half the database's spare ones.
    int databaseConnections = 0;
    // Largest request body, and how long a request may take to arrive.
    std::size_t maxBodyBytes = 1 << 20;
    int readTimeoutSeconds = 2;
    // Header lines per request; real clients send a dozen or two.
    int maxHeaderCount = 100;
    // Attempts per minute before /token and /verify answer 429 (failed attempts only).
    int failedSignInsPerAddress = 10;
    // Every client of a local stack is 127.0.0.1, tests and apps alike: room for all of them.
    int failedAuthPerClient = 60;
    // Sign-ups per client address in 5 minutes and by everybody in an hour. The hosted auth
    // service allows 30 per address; every client of a local stack is 127.0.0.1, the tests'
    // and the app's sign-ups alike, so it gets twice that.
    int signUpsPerClient = 60;
    int signUpsPerHour = 300;
    // Bytes of user metadata an account may carry.
    std::size_t maxUserMetadataBytes = 4096;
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
