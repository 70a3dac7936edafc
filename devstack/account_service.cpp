/*
 * Serves password sign-in, token refresh, reading and updating the signed-in user, and sign-out,
 * each on a PgConnection the caller supplies. Every refusal is thrown as an AuthError carrying a
 * status and a machine code, never returned. authenticate turns a bearer token into a
 * SessionCaller by checking the token's signature, its sub and session_id claims, and that the
 * session row still exists. user, updateUser and logout all take that caller. New sessions,
 * refreshed tokens and the user JSON in answers come from the SessionIssuer member.
 */
#include "account_service.h"

#include <regex>

#include "auth_error.h"
#include "signup_service.h"

namespace devstack {

namespace {
// Matches only the 8-4-4-4-12 hex form, in either case, so malformed claims are refused before
// they reach a query that compares them with ids.
bool isUuid(const std::string& text) {
    static const std::regex pattern(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    return std::regex_match(text, pattern);
}

// A claim that is absent or not a string yields an empty string, which isUuid then rejects.
std::string claimText(const nlohmann::ordered_json& claims, const char* name) {
    const auto it = claims.find(name);
    return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

AuthAnswer AccountService::signInWithPassword(PgConnection& db,
                                              const nlohmann::ordered_json& body) const {
    // The address is trimmed and lower-cased, and it is compared in that form with
    // auth.users.email.
    const std::string email = normalizedEmail(textField(body, "email"));
    const std::string password = textField(body, "password");
    if (email.empty() || password.empty()) {
        throw AuthError(400, "validation_failed", "A login requires an email and a password");
    }
    // An unknown address costs the same bcrypt work as a wrong password, so that timing does
    // not tell them apart.
    const auto rows = db.exec(
        "SELECT u.id, CASE WHEN u.id IS NULL "
        "                  THEN extensions.crypt($2, extensions.gen_salt('bf', 10)) IS NULL "
        "                  ELSE coalesce(u.encrypted_password = extensions.crypt($2, "
        "u.encrypted_password), false) END, "
        "       u.email_confirmed_at IS NOT NULL, coalesce(u.banned_until > now(), false) "
        "  FROM (SELECT 1) one LEFT JOIN auth.users u ON u.email = $1",
        {email, password});
    // The left join always yields exactly one row. A null id means no such address, and column 1
    // is "t" only when the stored bcrypt hash matches. Both cases get the same refusal, so the
    // answer does not reveal which one happened.
    if (rows.isNull(0, 0) || rows.text(0, 1) != "t") {
        throw AuthError(400, "invalid_credentials", "Invalid login credentials");
    }
    // These checks come only after the password has matched, so they tell nothing to someone who
    // lacks the password.
    if (rows.text(0, 2) != "t") throw AuthError(400, "email_not_confirmed", "Email not confirmed");
    if (rows.text(0, 3) == "t") throw AuthError(400, "user_banned", "User is banned");
    // The new session is started for the user id in column 0.
    return {200, sessions_.startSession(db, rows.text(0, 0), "password"), ""};
}

AuthAnswer AccountService::refresh(PgConnection& db, const nlohmann::ordered_json& body) const {
    const std::string token = textField(body, "refresh_token");
    // Only emptiness is checked here; everything else about the token is left to
    // SessionIssuer::refresh.
    if (token.empty()) throw AuthError(400, "validation_failed", "Refresh token is required");
    return {200, sessions_.refresh(db, token), ""};
}

SessionCaller AccountService::authenticate(PgConnection& db,
                                           const std::optional<std::string>& bearer) const {
    // A missing header is a 401, while a token that is present but unusable is a 403 below.
    if (!bearer) {
        throw AuthError(401, "no_authorization", "This endpoint requires a valid Bearer token");
    }
    // The token is checked against the current Unix time, so an expired token fails with
    // JwtCheck::expired and gets the longer message.
    const auto verdict = context_.codec.verify(*bearer, unixNow());
    if (!verdict.ok()) {
        throw AuthError(403, "bad_jwt",
                        verdict.check == JwtCheck::expired
                            ? "invalid JWT: unable to parse or verify signature, token has expired"
                            : "invalid JWT: unable to parse or verify signature");
    }
    SessionCaller caller{claimText(verdict.claims, "sub"), claimText(verdict.claims, "session_id")};
    // A bad sub is reported as bad_jwt before session_id is looked at.
    if (!isUuid(caller.userId)) throw AuthError(403, "bad_jwt", "invalid claim: missing sub claim");
    if (!isUuid(caller.sessionId)) {
        throw AuthError(403, "session_not_found",
                        "Session from session_id claim in JWT does not exist");
    }
    // Matching on both id and user_id means a token whose session was deleted, by logout or by a
    // password change, stops working while its signature is still valid.
    const auto session = db.exec("SELECT 1 FROM auth.sessions WHERE id = $1 AND user_id = $2",
                                 {caller.sessionId, caller.userId});
    if (session.rows() == 0) {
        throw AuthError(403, "session_not_found",
                        "Session from session_id claim in JWT does not exist");
    }
    return caller;
}

AuthAnswer AccountService::user(PgConnection& db, const SessionCaller& caller) const {
    return {200, sessions_.userJson(db, caller.userId), ""};
}

AuthAnswer AccountService::updateUser(PgConnection& db, const SessionCaller& caller,
                                      const nlohmann::ordered_json& body) const {
    // Only a string email is looked at. An address equal to the current one after normalization
    // passes as a no-op, and any other address is refused.
    if (body.contains("email") && body["email"].is_string()) {
        const auto current = db.exec("SELECT email FROM auth.users WHERE id = $1", {caller.userId});
        if (current.rows() > 0 && normalizedEmail(body["email"]) != current.text(0, 0)) {
            throw AuthError(422, "email_change_not_supported",
                            "Changing the e-mail address is not supported by this server");
        }
    }
    if (body.contains("password") && body["password"].is_string()) {
        const std::string password = body["password"];
        // Strength is checked first, so a short password fails with weak_password before any query
        // runs.
        checkPasswordStrength(password);
        const auto same = db.exec(
            "SELECT coalesce(encrypted_password = extensions.crypt($2, encrypted_password), false) "
            "FROM auth.users WHERE id = $1",
            {caller.userId, password});
        // The new password is compared with the current hash through crypt, so resending the
        // present password is refused.
        if (same.rows() > 0 && same.text(0, 0) == "t") {
            throw AuthError(422, "same_password",
                            "New password should be different from the old password.");
        }
        db.exec(
            "UPDATE auth.users SET encrypted_password = extensions.crypt($2, "
            "extensions.gen_salt('bf', 10)), "
            "updated_at = now() WHERE id = $1",
            {caller.userId, password});
        // Whoever held the old password keeps no way in; the session that changed it stays.
        db.exec("DELETE FROM auth.sessions WHERE user_id = $1 AND id <> $2",
                {caller.userId, caller.sessionId});
    }
    // A data value that is not an object is ignored, just as a non-string email or password is.
    if (body.contains("data") && body["data"].is_object()) {
        // Keys sent as null are removed, as the hosted service does.
        checkUserMetadataSize(body["data"], context_.config);
        // The || operator merges the sent keys over the stored ones at the top level, and
        // jsonb_strip_nulls then drops null-valued keys, so sending {"a":null} removes a. The
        // merged text is returned for the second size check.
        const auto merged = db.exec(
            "UPDATE auth.users SET raw_user_meta_data = jsonb_strip_nulls(raw_user_meta_data || "
            "$2::jsonb), "
            "updated_at = now() WHERE id = $1 RETURNING raw_user_meta_data::text",
            {caller.userId, body["data"].dump()});
        // Many small updates must not add up to more than one large one may hold (the
        // failed request's transaction takes the update back).
        if (merged.rows() > 0) {
            checkUserMetadataSize(nlohmann::ordered_json::parse(merged.text(0, 0)),
                                  context_.config);
        }
    }
    return {200, sessions_.userJson(db, caller.userId), ""};
}

AuthAnswer AccountService::logout(PgConnection& db, const SessionCaller& caller,
                                  const std::string& scope) const {
    // The scope decides which rows go: local deletes only this session, global every session of
    // the user, and others all but this one.
    if (scope == "local") {
        db.exec("DELETE FROM auth.sessions WHERE id = $1", {caller.sessionId});
    } else if (scope == "global") {
        db.exec("DELETE FROM auth.sessions WHERE user_id = $1", {caller.userId});
    } else if (scope == "others") {
        db.exec("DELETE FROM auth.sessions WHERE user_id = $1 AND id <> $2",
                {caller.userId, caller.sessionId});
    } else {
        // Any other scope string is refused before anything is deleted.
        throw AuthError(400, "validation_failed",
                        "Unsupported logout scope \"" + scope + "\" (local, global or others)");
    }
    // The 204 carries no body, and location stays empty, so the route answers with a bare status.
    return {204, {}, ""};
}

}  // namespace devstack
