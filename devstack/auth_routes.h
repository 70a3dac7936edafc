#pragma once

#include <httplib.h>

#include "account_service.h"
#include "api_key_gate.h"
#include "auth_context.h"
#include "rate_limiter.h"
#include "signup_service.h"
#include "verify_service.h"

namespace devstack {

// Binds /auth/v1/* to the auth services, each request in one transaction.
class AuthRoutes {
  public:
    explicit AuthRoutes(const AuthContext& context);

    void install(httplib::Server& server, const ApiKeyGate& gate);

  private:
    using Operation = std::function<AuthAnswer(PgConnection&, const httplib::Request&,
                                               const nlohmann::ordered_json&)>;
    httplib::Server::Handler route(const ApiKeyGate& gate, bool needsBody, Operation operation);
    AuthAnswer token(PgConnection& db, const httplib::Request& request,
                     const nlohmann::ordered_json& body) const;
    // Runs a guessable attempt (password, code): refused with 429 while the client or the
    // address has too many recent misses, and a miss is counted for both.
    AuthAnswer limitedAttempt(const httplib::Request& request, const std::string& email,
                              const std::function<AuthAnswer()>& attempt) const;
    // Throws 429 when the client, or everybody together, signed up too often lately: each
    // sign-up costs a bcrypt on an auth connection and a mail.
    void admitSignUp(const httplib::Request& request) const;

    const AuthContext& context_;
    SignupService signup_;
    VerifyService verify_;
    AccountService account_;
    mutable RateLimiter signUpsPerClient_;
    mutable RateLimiter signUpsPerHour_;
};

}  // namespace devstack
