/*
 * Builds JWT-shaped strings: a header and a claims object, each base64url-encoded, joined by dots
 * and followed by a fixed third segment. makeSessionJson wraps such an access token in the
 * token-response fields, together with the given expires_at and refresh token and a user from
 * makeUser. Nothing is signed or verified, so only the claims and expires_at carry meaning for the
 * client.
 */
#include "support/test_sessions.h"

#include <QByteArray>
#include <QDateTime>

namespace zenmark::testing {

namespace {

// JWT segments use base64url without '=' padding, hence both flags. The dumped JSON is compact, so
// the segment depends only on the keys and values.
QString base64Url(const Json& json) {
    return QString::fromLatin1(
        QByteArray::fromStdString(json.dump())
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The header names HS256, but the third segment is a constant, not a signature computed over the
// first two.
QString unsignedJwt(const Json& claims) {
    return base64Url(Json{{"alg", "HS256"}, {"typ", "JWT"}}) + '.' + base64Url(claims) +
           QStringLiteral(".dGVzdC1zaWduYXR1cmUtbm90LWNoZWNrZWQ");
}

}  // namespace

QString testAnonKey() {
    return unsignedJwt(Json{{"iss", "supabase"},
                            {"ref", "127"},
                            {"role", "anon"},
                            {"iat", 1765843200},
                            {"exp", 2081203200}});
}

// iat is set one hour before exp, which matches the expires_in of 3600 that makeSessionJson
// reports. The tag goes into session_id, so two tokens for the same user and expiry still differ
// as strings.
QString makeAccessToken(const QString& userId, qint64 expiresAt, const QString& tag) {
    return unsignedJwt(Json{{"sub", toStdString(userId)},
                            {"aud", "authenticated"},
                            {"role", "authenticated"},
                            {"exp", expiresAt},
                            {"iat", expiresAt - 3600},
                            {"session_id", toStdString(tag)}});
}

Json makeUser(const QString& userId, const QString& email) {
    return Json{{"id", toStdString(userId)},
                {"aud", "authenticated"},
                {"role", "authenticated"},
                {"email", toStdString(email)},
                {"email_confirmed_at", "2025-01-01T00:00:00Z"},
                {"identities", Json::array({Json{{"provider", "email"}}})}};
}

// expires_in is always 3600, whatever expiresAt is. The user always has the default test email,
// because makeUser is called with only the id.
Json makeSessionJson(qint64 expiresAt, const QString& refreshToken, const QString& userId,
                     const QString& tag) {
    return Json{{"access_token", toStdString(makeAccessToken(userId, expiresAt, tag))},
                {"token_type", "bearer"},
                {"expires_in", 3600},
                {"expires_at", expiresAt},
                {"refresh_token", toStdString(refreshToken)},
                {"user", makeUser(userId)}};
}

// Uses the wall clock, so a negative argument gives a time already past. For example,
// secondsFromNow(-10) makes a session whose expires_at is ten seconds ago.
qint64 secondsFromNow(qint64 seconds) {
    return QDateTime::currentSecsSinceEpoch() + seconds;
}

}  // namespace zenmark::testing
