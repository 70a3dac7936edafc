/*
 * Issues and redeems one-time codes kept in auth.one_time_tokens. issue creates a six-digit code
 * and a hex link token and stores only their hashes, in one row per user and purpose. It returns
 * the plain values for mailing. consumeCode and consumeLink each redeem that row and delete it on
 * success. The lifetime and the try limit come from the config and are checked in SQL against the
 * database clock.
 */
#include "one_time_codes.h"

#include "auth_context.h"
#include "crypto_util.h"

namespace devstack {

namespace {
constexpr std::size_t kCodeDigits = 6;
constexpr std::size_t kLinkTokenBytes = 32;

std::string linkHashOf(const std::string& linkToken) {
    return toHex(sha256(linkToken));
}
}  // namespace

IssuedCode OneTimeCodes::issue(PgConnection& db, const std::string& userId,
                               const std::string& tokenType, const std::string& email) const {
    // 32 random bytes hex-encode to 64 characters.
    IssuedCode issued{randomDigits(kCodeDigits), toHex(randomBytes(kLinkTokenBytes))};
    // The upsert resets failed_attempts and created_at, so a reissued code gets fresh tries and a
    // fresh lifetime. The earlier code and link stop matching because their hashes are
    // overwritten.
    db.exec(
        "INSERT INTO auth.one_time_tokens (user_id, token_type, token_hash, link_hash, relates_to) "
        "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (user_id, token_type) DO UPDATE SET "
        "token_hash = excluded.token_hash, link_hash = excluded.link_hash, "
        "relates_to = excluded.relates_to, failed_attempts = 0, created_at = now()",
        {userId, tokenType, oneTimeTokenHash(email, issued.code), linkHashOf(issued.linkToken),
         normalizedEmail(email)});
    return issued;
}

std::optional<std::string> OneTimeCodes::consumeCode(PgConnection& db, const std::string& email,
                                                     const std::string& tokenType,
                                                     const std::string& code) const {
    // FOR UPDATE OF t locks the token row, so concurrent guesses on it are counted one after
    // another. Column 3 is true once the tries are used up or the code is older than the lifetime.
    const auto rows = db.exec(
        "SELECT t.id, t.user_id, t.token_hash, "
        "       t.failed_attempts >= $3::int OR t.created_at < now() - make_interval(secs => "
        "$4::int) "
        "  FROM auth.one_time_tokens t JOIN auth.users u ON u.id = t.user_id "
        " WHERE u.email = $1 AND t.token_type = $2 FOR UPDATE OF t",
        {normalizedEmail(email), tokenType, std::to_string(config_.otpMaxAttempts),
         std::to_string(config_.otpLifetime)});
    // Postgres renders a true boolean as "t". Example: with otpMaxAttempts 5, after five wrong
    // tries 5 >= 5, so every later attempt is refused, even the right code.
    if (rows.rows() == 0 || rows.text(0, 3) == "t") return std::nullopt;
    // The stored hash depends on the email as well as the code, so it is compared with the hash of
    // this email and code.
    if (!constantTimeEquals(rows.text(0, 2), oneTimeTokenHash(email, code))) {
        // The increment lasts only if the caller commits its transaction.
        db.exec(
            "UPDATE auth.one_time_tokens SET failed_attempts = failed_attempts + 1 WHERE id = $1",
            {rows.text(0, 0)});
        return std::nullopt;
    }
    db.exec("DELETE FROM auth.one_time_tokens WHERE id = $1", {rows.text(0, 0)});
    return rows.text(0, 1);
}

std::optional<std::string> OneTimeCodes::consumeLink(PgConnection& db, const std::string& linkToken,
                                                     const std::string& tokenType) const {
    // An empty token is refused before any hashing or query.
    if (linkToken.empty()) return std::nullopt;
    // A single DELETE ... RETURNING both checks and consumes the row, so a link works once. Unlike
    // consumeCode, a wrong link token matches no row and counts no try.
    const auto rows = db.exec(
        "DELETE FROM auth.one_time_tokens WHERE link_hash = $1 AND token_type = $2 "
        "AND failed_attempts < $3::int AND created_at >= now() - make_interval(secs => $4::int) "
        "RETURNING user_id",
        {linkHashOf(linkToken), tokenType, std::to_string(config_.otpMaxAttempts),
         std::to_string(config_.otpLifetime)});
    if (rows.rows() == 0) return std::nullopt;
    return rows.text(0, 0);
}

}  // namespace devstack
