/*
 * Checks the project API key on each request and extracts bearer tokens. admit looks at the apikey
 * header first and then at the query parameter. It admits only a key whose JWT verifies now and
 * carries the role anon or service_role, and it writes the gateway-style 401 for any refusal.
 */
#include "api_key_gate.h"

#include "http_reply.h"

namespace devstack {

bool ApiKeyGate::admit(const httplib::Request& request, httplib::Response& response) const {
    std::string key = request.get_header_value("apikey");
    if (key.empty()) key = request.get_param_value("apikey");
    if (key.empty()) {
        sendGatewayError(response, 401, "UNAUTHORIZED_MISSING_API_KEY",
                         "No API key found in request",
                         "No `apikey` request header or url param was found.");
        return false;
    }
    const auto verdict = codec_.verify(key, unixNow());
    // A key that fails verification yields an empty role, and so the invalid-key refusal.
    const std::string role = verdict.ok() ? verdict.claims.value("role", "") : "";
    if (role != "anon" && role != "service_role") {
        sendGatewayError(response, 401, "UNAUTHORIZED_INVALID_API_KEY", "Invalid API key",
                         "Double check your Supabase `anon` or `service_role` API key.");
        return false;
    }
    return true;
}

std::optional<std::string> bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    static constexpr std::string_view kPrefix = "bearer ";
    // The header must be longer than "bearer ", so a bare prefix with no token gives nothing. The
    // prefix itself is compared case-insensitively.
    if (header.size() <= kPrefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != kPrefix[i]) return std::nullopt;
    }
    return header.substr(kPrefix.size());
}

}  // namespace devstack
