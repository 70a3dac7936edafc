#pragma once

#include "core/json.h"

#include <QString>

// Well-formed but unsigned tokens and sessions: the client never checks signatures, it only
// reads expires_at.
namespace zenmark::testing {

inline constexpr auto testUserId = "8d0b4a5e-2f7c-4c1e-9a53-0e6f1c2b7a10";
inline constexpr auto testEmail = "student@example.com";

// A JWT-shaped anon key ({"iss":"supabase","ref":"127","role":"anon",...}).
QString testAnonKey();

// A JWT-shaped access token for the user, expiring at `expiresAt` (Unix seconds). `tag`
// makes tokens of the same user distinguishable.
QString makeAccessToken(const QString& userId, qint64 expiresAt, const QString& tag = {});

Json makeUser(const QString& userId = testUserId, const QString& email = testEmail);

// A token response / stored session: access_token, token_type, expires_in, expires_at,
// refresh_token, user.
Json makeSessionJson(qint64 expiresAt, const QString& refreshToken,
                     const QString& userId = testUserId, const QString& tag = {});

qint64 secondsFromNow(qint64 seconds);

}  // namespace zenmark::testing
