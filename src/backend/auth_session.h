#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace zenmark {

// A signed-in session as the auth service hands it out and as it is persisted: the JSON
// object of the token response (access_token, token_type, expires_in, expires_at,
// refresh_token, user, plus any extra keys the server sent).
class Session {
  public:
    // A session only when the object holds an access token, a refresh token and an expiry;
    // a missing expires_at is computed as nowSeconds + expires_in. Signatures are never
    // checked: the client only needs to know when to refresh.
    static std::optional<Session> fromJson(const Json& object, qint64 nowSeconds);

    const Json& toJson() const { return json_; }

    QString accessToken() const;
    QString refreshToken() const;
    qint64 expiresAt() const;  // Unix seconds
    const Json& user() const;  // null when the answer held none
    QString userId() const;    // "" when there is no user id

    bool expiresWithin(qint64 seconds, qint64 nowSeconds) const {
        return expiresAt() - nowSeconds <= seconds;
    }

    void setUser(const Json& user);

  private:
    explicit Session(Json json) : json_(std::move(json)) {}

    Json json_;
};

}  // namespace zenmark
