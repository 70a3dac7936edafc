/*
 * Writes auth answers and refusals in one of two JSON envelopes, chosen by the request's version
 * header. The header is echoed back whenever the dated format applies.
 */
#include "auth_reply.h"

#include "http_reply.h"

namespace devstack {

namespace {
constexpr const char* kVersionHeader = "X-Supabase-Api-Version";

// The length of ten rules out partial values, and then plain string order works: "2024-05-01" >=
// "2024-01-01" is true, while "2023-12-31" is false.
bool wantsDatedErrors(const httplib::Request& request) {
    const std::string version = request.get_header_value(kVersionHeader);
    // ISO dates compare as text.
    return version.size() == 10 && version >= "2024-01-01";
}

void echoVersion(const httplib::Request& request, httplib::Response& response) {
    if (wantsDatedErrors(request)) response.set_header(kVersionHeader, "2024-01-01");
}
}  // namespace

void sendAuthError(const httplib::Request& request, httplib::Response& response,
                   const AuthError& error) {
    echoVersion(request, response);
    response.set_header("x-sb-error-code", error.code());
    nlohmann::ordered_json body;
    if (wantsDatedErrors(request)) {
        body = {{"code", error.code()}, {"message", error.what()}};
    } else {
        body = {{"code", error.status()}, {"error_code", error.code()}, {"msg", error.what()}};
    }
    // Extra keys are added last, so one that shares a name with an envelope key replaces it.
    for (const auto& [key, value] : error.extra().items()) body[key] = value;
    sendJson(response, error.status(), body);
}

void sendAuthJson(const httplib::Request& request, httplib::Response& response, int status,
                  const nlohmann::ordered_json& body) {
    echoVersion(request, response);
    sendJson(response, status, body);
}

}  // namespace devstack
