#pragma once

// The answers of the gateway: JSON bodies, and error bodies in the shapes the app's client
// reads from each part of the API.

#include <httplib.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devstack {

inline constexpr const char* kJsonType = "application/json; charset=utf-8";

void sendJson(httplib::Response& response, int status, std::string body);
void sendJson(httplib::Response& response, int status, const nlohmann::ordered_json& body);

// PostgREST's error body: always the four keys, null where absent.
void sendPostgrestError(httplib::Response& response, int status, const std::string& code,
                        const std::string& message,
                        const std::optional<std::string>& details = std::nullopt,
                        const std::optional<std::string>& hint = std::nullopt);

// The API gateway's own refusals (no or bad `apikey`).
void sendGatewayError(httplib::Response& response, int status, const std::string& errorCode,
                      const std::string& message, const std::string& hint);

}  // namespace devstack
