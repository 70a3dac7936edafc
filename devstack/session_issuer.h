#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "auth_context.h"

namespace devstack {

// Sessions, their rotating refresh tokens and the access tokens minted for them.
class SessionIssuer {
  public:
    explicit SessionIssuer(const AuthContext& context) : context_(context) {}

    // A new session for the user; `method` goes into the token's amr ("password", "otp").
    nlohmann::ordered_json startSession(PgConnection& db, const std::string& userId,
                                        const std::string& method) const;

    // Rotates a refresh token (throws AuthError when it cannot be used).
    nlohmann::ordered_json refresh(PgConnection& db, const std::string& refreshToken) const;

    nlohmann::ordered_json userJson(PgConnection& db, const std::string& userId) const;

  private:
    std::string newRefreshToken(PgConnection& db, const std::string& userId,
                                const std::string& sessionId, const std::string& parentHash) const;
    void insertRefreshToken(PgConnection& db, const std::string& token, const std::string& userId,
                            const std::string& sessionId, const std::string& parentHash) const;
    // The session's live token reached from a revoked one through the sealed replacements;
    // empty when the chain breaks.
    std::string activeDescendant(PgConnection& db, const std::string& refreshToken,
                                 const std::string& sessionId) const;
    nlohmann::ordered_json tokenResponse(PgConnection& db, const std::string& userId,
                                         const std::string& sessionId,
                                         const std::string& refreshToken) const;

    const AuthContext& context_;
};

}  // namespace devstack
