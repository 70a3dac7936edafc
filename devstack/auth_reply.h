#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "auth_error.h"

namespace devstack {

// Answers in the envelope the client asked for: with "X-Supabase-Api-Version: 2024-01-01"
// {"code","message"}, else the legacy {"code":<status>,"error_code","msg"}.
void sendAuthError(const httplib::Request& request, httplib::Response& response,
                   const AuthError& error);
void sendAuthJson(const httplib::Request& request, httplib::Response& response, int status,
                  const nlohmann::ordered_json& body);

}  // namespace devstack
