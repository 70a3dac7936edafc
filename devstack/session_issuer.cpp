/*
 * Creates sessions and rotates their refresh tokens inside the caller's database transaction, then
 * builds the token response with a signed access token. startSession inserts a session, stamps
 * sign-in times and stores a first refresh token with no parent. refresh locks the presented
 * token's row and either revokes it and stores a new child, sealing the child's raw bytes into the
 * parent row, or, for a revoked token still inside the reuse window, follows those seals to the
 * session's live token. Only hashes of refresh tokens are stored, so a child token can be
 * recovered only by unsealing it with its parent. Both paths end in tokenResponse, which throws
 * when the user or session row is gone.
 */
#include "session_issuer.h"

#include "auth_error.h"
#include "crypto_util.h"

namespace devstack {

namespace {
// Refresh tokens are stored and looked up by this hex digest only, so every query on
// auth.refresh_tokens hashes the token first.
std::string hashOf(const std::string& refreshToken) {
    return toHex(sha256(refreshToken));
}

// Throws the library's parse error when the text is not JSON, and that error leaves the calling
// method.
nlohmann::ordered_json parseJson(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

// Both new-token paths draw this many random bytes; in refresh, base64url of 24 bytes is 32
// characters, with no padding since 24 is a multiple of 3.
constexpr std::size_t kRefreshTokenBytes = 24;

// XOR with a key derived from the parent token: only its holder can open the seal.
std::string sealedWith(const std::string& parentToken, const std::string& childBytes) {
    // The key is an HMAC of a fixed label under the parent token; bytes past the key's length
    // reuse it from its start, and applying the function twice with the same parent returns the
    // input, which is how activeDescendant unseals a child.
    const std::string key = hmacSha256(parentToken, "zenmark-refresh-child");
    std::string out = childBytes;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

// Turns pairs of hex digits back into bytes; input is the child_sealed column that refresh writes
// with toHex.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}
}  // namespace

nlohmann::ordered_json SessionIssuer::startSession(PgConnection& db, const std::string& userId,
                                                   const std::string& method) const {
    // The amr array starts with one entry holding the method and the current epoch second;
    // tokenResponse copies it into the access token's amr claim.
    const auto session = db.exec(
        "INSERT INTO auth.sessions (user_id, amr) VALUES ($1, jsonb_build_array(jsonb_build_object("
        "'method', $2::text, 'timestamp', extract(epoch FROM now())::bigint))) RETURNING id",
        {userId, method});
    db.exec("UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1", {userId});
    // The sign-in time goes on every identity of the user, not only the one used.
    db.exec("UPDATE auth.identities SET last_sign_in_at = now() WHERE user_id = $1", {userId});
    const std::string sessionId = session.text(0, 0);
    // An empty parent hash makes insertRefreshToken store NULL, marking the session's first token.
    return tokenResponse(db, userId, sessionId, newRefreshToken(db, userId, sessionId, ""));
}

nlohmann::ordered_json SessionIssuer::refresh(PgConnection& db,
                                              const std::string& refreshToken) const {
    const std::string tokenHash = hashOf(refreshToken);
    // FOR UPDATE OF r locks only the token row until the transaction ends, so two refreshes of one
    // token run one after the other and the second sees revoked set. Column 3 is true when the row
    // changed less than refreshReuseInterval seconds ago; the inner join makes a token whose user
    // row is gone look like an unknown token.
    const auto rows = db.exec(
        "SELECT r.user_id, r.session_id, r.revoked, "
        "       r.updated_at > now() - make_interval(secs => $2::int), "
        "       coalesce(u.banned_until > now(), false) "
        "  FROM auth.refresh_tokens r JOIN auth.users u ON u.id = r.user_id "
        " WHERE r.token_hash = $1 FOR UPDATE OF r",
        {tokenHash, std::to_string(context_.config.refreshReuseInterval)});
    if (rows.rows() == 0) {
        throw AuthError(400, "refresh_token_not_found",
                        "Invalid Refresh Token: Refresh Token Not Found");
    }
    const std::string userId = rows.text(0, 0);
    const std::string sessionId = rows.text(0, 1);
    // A ban wins over every other outcome: the token is neither rotated nor its session deleted.
    if (rows.text(0, 4) == "t") throw AuthError(400, "user_banned", "User is banned");
    std::string nextToken;
    // Revoked means the token was already rotated once.
    if (rows.text(0, 2) == "t") {
        if (rows.text(0, 3) != "t") {
            // A stale token used again outside the reuse window: treat the session as stolen.
            db.exec("DELETE FROM auth.sessions WHERE id = $1", {sessionId});
            throw AuthError(400, "refresh_token_already_used",
                            "Invalid Refresh Token: Already Used")
                .keepingChanges();
        }
        // A retry within the window (the answer to the first use was lost): the session's
        // active token again, never a second live token beside it.
        nextToken = activeDescendant(db, refreshToken, sessionId);
        if (nextToken.empty()) {
            throw AuthError(400, "refresh_token_not_found",
                            "Invalid Refresh Token: Refresh Token Not Found");
        }
    } else {
        // The parent row is revoked and keeps the child's raw bytes sealed under the parent token,
        // so a retry holding the parent can reach the child; the child row records the parent's
        // hash.
        const std::string childBytes = randomBytes(kRefreshTokenBytes);
        nextToken = base64UrlEncode(childBytes);
        db.exec(
            "UPDATE auth.refresh_tokens SET revoked = true, updated_at = now(), child_sealed = $2 "
            "WHERE token_hash = $1",
            {tokenHash, toHex(sealedWith(refreshToken, childBytes))});
        insertRefreshToken(db, nextToken, userId, sessionId, tokenHash);
    }
    // Runs for a rotation and for a retry alike.
    db.exec("UPDATE auth.sessions SET refreshed_at = now(), updated_at = now() WHERE id = $1",
            {sessionId});
    return tokenResponse(db, userId, sessionId, nextToken);
}

std::string SessionIssuer::activeDescendant(PgConnection& db, const std::string& refreshToken,
                                            const std::string& sessionId) const {
    // Each revoked row's seal opens with the token that found it, and base64url of the opened
    // bytes is the child token itself, as refresh built it. E.g. A revoked sealing B, B revoked
    // sealing C, C live: three queries, returns C. A row of another session ends the walk with an
    // empty result.
    std::string token = refreshToken;
    // A chain is as long as the refreshes of one reuse interval; the bound only guards a loop.
    for (int step = 0; step < 64; ++step) {
        const auto rows = db.exec(
            "SELECT revoked, child_sealed FROM auth.refresh_tokens "
            "WHERE token_hash = $1 AND session_id = $2",
            {hashOf(token), sessionId});
        if (rows.rows() == 0) return {};
        // Not revoked means live: this is the token the client should hold.
        if (rows.text(0, 0) != "t") return token;
        if (rows.isNull(0, 1)) return {};
        token = base64UrlEncode(sealedWith(token, fromHex(rows.text(0, 1))));
    }
    return {};
}

nlohmann::ordered_json SessionIssuer::userJson(PgConnection& db, const std::string& userId) const {
    // The answer is whatever text auth.user_json yields for the row, parsed as JSON.
    const auto rows =
        db.exec("SELECT auth.user_json(u)::text FROM auth.users u WHERE u.id = $1", {userId});
    if (rows.rows() == 0) {
        throw AuthError(403, "user_not_found", "User from sub claim in JWT does not exist");
    }
    return parseJson(rows.text(0, 0));
}

std::string SessionIssuer::newRefreshToken(PgConnection& db, const std::string& userId,
                                           const std::string& sessionId,
                                           const std::string& parentHash) const {
    // Only the hash of this token reaches the database; the plain token is returned to the caller.
    const std::string token = randomToken(kRefreshTokenBytes);
    insertRefreshToken(db, token, userId, sessionId, parentHash);
    return token;
}

void SessionIssuer::insertRefreshToken(PgConnection& db, const std::string& token,
                                       const std::string& userId, const std::string& sessionId,
                                       const std::string& parentHash) const {
    // An empty parentHash binds SQL NULL rather than an empty string.
    db.exec(
        "INSERT INTO auth.refresh_tokens (token_hash, user_id, session_id, parent_hash) "
        "VALUES ($1, $2, $3, $4)",
        {hashOf(token), userId, sessionId,
         parentHash.empty() ? std::nullopt : std::optional<std::string>(parentHash)});
}

nlohmann::ordered_json SessionIssuer::tokenResponse(PgConnection& db, const std::string& userId,
                                                    const std::string& sessionId,
                                                    const std::string& refreshToken) const {
    // One row keyed on both ids, so a session that belongs to another user yields no row too. The
    // epoch comes from the database's now(), the transaction's start time, so iat matches the amr
    // timestamp written in the same transaction.
    const auto rows = db.exec(
        "SELECT coalesce(u.email, ''), u.raw_app_meta_data::text, u.raw_user_meta_data::text, "
        "       u.is_anonymous, s.aal, s.amr::text, auth.user_json(u)::text, "
        "       extract(epoch FROM now())::bigint "
        "  FROM auth.users u JOIN auth.sessions s ON s.user_id = u.id "
        " WHERE u.id = $1 AND s.id = $2",
        {userId, sessionId});
    if (rows.rows() == 0) throw AuthError(403, "session_not_found", "Session not found");
    const std::int64_t now = std::stoll(rows.text(0, 7));
    // E.g. now 1000 and tokenLifetime 3600 give exp and expires_at 4600, and expires_in is 3600.
    const std::int64_t expiresAt = now + context_.config.tokenLifetime;
    const nlohmann::ordered_json claims = {
        {"iss", context_.issuer()},
        {"sub", userId},
        {"aud", "authenticated"},
        {"exp", expiresAt},
        {"iat", now},
        {"email", rows.text(0, 0)},
        {"phone", ""},
        {"app_metadata", parseJson(rows.text(0, 1))},
        {"user_metadata", parseJson(rows.text(0, 2))},
        {"role", "authenticated"},
        {"aal", rows.text(0, 4)},
        {"amr", parseJson(rows.text(0, 5))},
        {"session_id", sessionId},
        {"is_anonymous", rows.text(0, 3) == "t"},
    };
    return {
        {"access_token", context_.codec.sign(claims)},
        {"token_type", "bearer"},
        {"expires_in", context_.config.tokenLifetime},
        {"expires_at", expiresAt},
        {"refresh_token", refreshToken},
        {"user", parseJson(rows.text(0, 6))},
    };
}

}  // namespace devstack
