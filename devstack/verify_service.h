#pragma once

#include "auth_answer.h"
#include "auth_context.h"
#include "one_time_codes.h"
#include "session_issuer.h"

namespace devstack {

// Turning a mailed code, a mailed link or a PKCE auth code into a session.
class VerifyService {
  public:
    explicit VerifyService(const AuthContext& context);

    // POST /verify {"type","email","token"} or {"type","token_hash"}.
    AuthAnswer verify(PgConnection& db, const nlohmann::ordered_json& body) const;
    // GET /verify?token=<hash>&type=...&redirect_to=...: the link of the mail.
    AuthAnswer verifyLink(PgConnection& db, const std::string& tokenHash, const std::string& type,
                          const std::string& redirectTo) const;
    // POST /token?grant_type=pkce {"auth_code","code_verifier"}.
    AuthAnswer exchangeAuthCode(PgConnection& db, const nlohmann::ordered_json& body) const;

  private:
    void confirmEmail(PgConnection& db, const std::string& userId) const;

    const AuthContext& context_;
    OneTimeCodes codes_;
    SessionIssuer sessions_;
};

}  // namespace devstack
