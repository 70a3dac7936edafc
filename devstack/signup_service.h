#pragma once

#include <functional>
#include <optional>
#include <string>

#include "auth_answer.h"
#include "auth_context.h"
#include "mail_outbox.h"
#include "one_time_codes.h"
#include "pkce.h"
#include "session_issuer.h"

namespace devstack {

// The operations that mail a code: sign-up, resend and password recovery.
class SignupService {
  public:
    explicit SignupService(const AuthContext& context);

    AuthAnswer signUp(PgConnection& db, const nlohmann::ordered_json& body,
                      const std::string& redirectTo) const;
    AuthAnswer resend(PgConnection& db, const nlohmann::ordered_json& body,
                      const std::string& redirectTo) const;
    AuthAnswer recover(PgConnection& db, const nlohmann::ordered_json& body,
                       const std::string& redirectTo) const;

  private:
    std::string createUser(PgConnection& db, const std::string& email, const std::string& password,
                           const nlohmann::ordered_json& data) const;
    void replacePendingSignUp(PgConnection& db, const std::string& userId, const std::string& email,
                              const std::string& password,
                              const nlohmann::ordered_json& data) const;
    // Issues and stores the code's mail; returns the writing of its file (after the commit).
    std::function<void()> mailCode(PgConnection& db, const std::string& userId,
                                   const std::string& email, const std::string& kind,
                                   const std::string& redirectTo) const;
    void rememberChallenge(PgConnection& db, const std::string& userId, const std::string& method,
                           const std::optional<PkceChallenge>& challenge) const;
    nlohmann::ordered_json obfuscatedUser(PgConnection& db, const std::string& email,
                                          const nlohmann::ordered_json& data) const;

    const AuthContext& context_;
    MailOutbox outbox_;
    OneTimeCodes codes_;
    SessionIssuer sessions_;
};

// Throws 400 when user metadata (`data`) is larger than an account may keep.
void checkUserMetadataSize(const nlohmann::ordered_json& data, const GatewayConfig& config);

// The address a mailed link may send the browser to: the app's scheme or a local page.
std::string allowedRedirect(const std::string& requested);

}  // namespace devstack
