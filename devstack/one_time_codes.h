#pragma once

#include <optional>
#include <string>

#include "gateway_config.h"
#include "pg_connection.h"

namespace devstack {

// What a mail carries: the code to type and the token of the link.
struct IssuedCode {
    std::string code;
    std::string linkToken;
};

// Six-digit codes for sign-up confirmation and recovery: one live code per user and purpose,
// valid for a limited time and for a limited number of wrong tries.
class OneTimeCodes {
  public:
    explicit OneTimeCodes(const GatewayConfig& config) : config_(config) {}

    // Replaces any earlier code of this purpose.
    IssuedCode issue(PgConnection& db, const std::string& userId, const std::string& tokenType,
                     const std::string& email) const;

    // The user id when `code` is the live code of `email`; the code is then used up. A wrong
    // code counts against the code's tries (the caller commits that).
    std::optional<std::string> consumeCode(PgConnection& db, const std::string& email,
                                           const std::string& tokenType,
                                           const std::string& code) const;

    // The same through the token of a mailed link.
    std::optional<std::string> consumeLink(PgConnection& db, const std::string& linkToken,
                                           const std::string& tokenType) const;

  private:
    const GatewayConfig& config_;
};

}  // namespace devstack
