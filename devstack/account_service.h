#pragma once

#include <optional>
#include <string>

#include "auth_answer.h"
#include "auth_context.h"
#include "session_issuer.h"

namespace devstack {

// The caller of /user and /logout, from its access token.
struct SessionCaller {
    std::string userId;
    std::string sessionId;
};

// Password sign-in, refresh, the signed-in user's account, and sign-out.
class AccountService {
  public:
    explicit AccountService(const AuthContext& context) : context_(context), sessions_(context) {}

    AuthAnswer signInWithPassword(PgConnection& db, const nlohmann::ordered_json& body) const;
    AuthAnswer refresh(PgConnection& db, const nlohmann::ordered_json& body) const;

    // Throws AuthError unless `bearer` is a live access token of an existing session.
    SessionCaller authenticate(PgConnection& db, const std::optional<std::string>& bearer) const;
    AuthAnswer user(PgConnection& db, const SessionCaller& caller) const;
    AuthAnswer updateUser(PgConnection& db, const SessionCaller& caller,
                          const nlohmann::ordered_json& body) const;
    AuthAnswer logout(PgConnection& db, const SessionCaller& caller,
                      const std::string& scope) const;

  private:
    const AuthContext& context_;
    SessionIssuer sessions_;
};

}  // namespace devstack
