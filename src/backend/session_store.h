#pragma once

#include "backend/auth_session.h"

#include <QString>

#include <optional>

namespace zenmark {

// Where the auth client keeps its state in the preference store: the session under
// "sb-<project-ref>-auth-token" as JSON text, the PKCE verifier under
// "sb-<project-ref>-auth-token-code-verifier" as a JSON string until it is used.
class SessionStore {
  public:
    explicit SessionStore(const QString& projectRef);

    QString sessionKey() const { return sessionKey_; }
    QString verifierKey() const { return sessionKey_ + QStringLiteral("-code-verifier"); }

    // The stored session; nullopt when there is none or its text is not a session (the
    // text is then left alone).
    std::optional<Session> loadSession(qint64 nowSeconds) const;
    void saveSession(const Session& session);
    void removeSession();

    std::optional<QString> codeVerifier() const;
    void saveCodeVerifier(const QString& verifier);
    void removeCodeVerifier();

  private:
    QString sessionKey_;
};

}  // namespace zenmark
