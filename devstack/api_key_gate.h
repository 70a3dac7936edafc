#pragma once

#include <httplib.h>

#include <optional>
#include <string>

#include "jwt_codec.h"

namespace devstack {

// The check the hosted API gateway makes before any service sees a request: an `apikey`
// header (or query parameter) holding a project key signed with this project's secret.
class ApiKeyGate {
  public:
    explicit ApiKeyGate(const JwtCodec& codec) : codec_(codec) {}

    // False when refused; the response then holds the 401.
    bool admit(const httplib::Request& request, httplib::Response& response) const;

  private:
    const JwtCodec& codec_;
};

// The token of an "Authorization: Bearer ..." header, if any.
std::optional<std::string> bearerToken(const httplib::Request& request);

}  // namespace devstack
