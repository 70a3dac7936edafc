#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace devstack {

// A refusal of the auth API: HTTP status, machine code and message (plus extra body keys
// such as "weak_password").
class AuthError : public std::runtime_error {
  public:
    AuthError(int status, std::string code, const std::string& message,
              nlohmann::ordered_json extra = nlohmann::ordered_json::object())
        : std::runtime_error(message),
          status_(status),
          code_(std::move(code)),
          extra_(std::move(extra)) {}

    int status() const { return status_; }
    const std::string& code() const { return code_; }
    const nlohmann::ordered_json& extra() const { return extra_; }

    // The refusal still commits what the request changed (a counted wrong code, a revoked
    // session).
    AuthError& keepingChanges() {
        keepChanges_ = true;
        return *this;
    }
    bool keepChanges() const { return keepChanges_; }

  private:
    int status_;
    std::string code_;
    nlohmann::ordered_json extra_;
    bool keepChanges_ = false;
};

}  // namespace devstack
