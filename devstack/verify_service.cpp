/*
 * Checks mailed one-time codes, mailed links and PKCE auth codes against stored tokens, and turns
 * a success into a session or a redirect. verify and verifyLink try each stored code kind allowed
 * for the verification type in order, stop at the first that consumes, and then confirm the user's
 * email. verifyLink gives a pending PKCE flow its auth code. Without one, it puts a fresh session
 * into the redirect fragment. exchangeAuthCode later trades that code and its verifier for a
 * session and deletes the flow. Every method works on the caller's connection, so its writes share
 * the caller's transaction.
 */
#include "verify_service.h"

#include <httplib.h>

#include <vector>

#include "auth_error.h"
#include "pkce.h"
#include "signup_service.h"

namespace devstack {

namespace {
// The stored code kinds a verification type may use, in the order they are tried.
std::vector<std::string> tokenTypesFor(const std::string& type) {
    // "email" tries the confirmation token first and then the recovery token. Any other type gets
    // an empty list, which verify rejects as unsupported and verifyLink treats as an invalid link.
    if (type == "signup") return {"confirmation_token"};
    if (type == "recovery") return {"recovery_token"};
    if (type == "email") return {"confirmation_token", "recovery_token"};
    return {};
}

std::string flowMethodFor(const std::string& tokenType) {
    // Every kind except recovery_token maps to "email/signup", the authentication_method that
    // verifyLink matches in auth.flow_state.
    return tokenType == "recovery_token" ? "recovery" : "email/signup";
}

std::string withQuery(const std::string& url, const std::string& query) {
    // Appends the query with "?" or "&" depending on whether one is already there, e.g. "/cb"
    // becomes "/cb?code=1" and "/cb?a=1" becomes "/cb?a=1&code=1".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}
}  // namespace

VerifyService::VerifyService(const AuthContext& context)
    : context_(context), codes_(context.config), sessions_(context) {}

AuthAnswer VerifyService::verify(PgConnection& db, const nlohmann::ordered_json& body) const {
    const std::string type = textField(body, "type");
    const std::string token = textField(body, "token");
    const std::string tokenHash = textField(body, "token_hash");
    if (type.empty())
        throw AuthError(400, "validation_failed", "Verify requires a verification type");
    // Exactly one of token and token_hash is required: when both are empty or both are set, the
    // two tests are equal and the request is rejected.
    if (token.empty() == tokenHash.empty()) {
        throw AuthError(400, "validation_failed", "Verify requires either a token or a token hash");
    }
    const auto tokenTypes = tokenTypesFor(type);
    if (tokenTypes.empty()) {
        throw AuthError(400, "validation_failed", "Unsupported verification type: " + type);
    }
    std::optional<std::string> userId;
    if (!token.empty()) {
        // Only the code path needs the email, because a code is looked up together with the
        // address it was mailed to.
        const std::string email = normalizedEmail(textField(body, "email"));
        if (!looksLikeEmail(email))
            throw AuthError(422, "validation_failed", "Invalid email format");
        for (const auto& tokenType : tokenTypes) {
            // Once one kind consumes the code, the later kinds are not tried, so a code is used up
            // under at most one kind.
            if (!userId) userId = codes_.consumeCode(db, email, tokenType, token);
        }
        // Keep the counted wrong try.
        if (!userId) {
            throw AuthError(403, "otp_expired", "Token has expired or is invalid").keepingChanges();
        }
    } else {
        for (const auto& tokenType : tokenTypes) {
            if (!userId) userId = codes_.consumeLink(db, tokenHash, tokenType);
        }
        if (!userId) throw AuthError(403, "otp_expired", "Email link is invalid or has expired");
    }
    // Both paths confirm the email before the session starts, so a confirmed code or link also
    // verifies the address.
    confirmEmail(db, *userId);
    return {200, sessions_.startSession(db, *userId, "otp"), ""};
}

AuthAnswer VerifyService::verifyLink(PgConnection& db, const std::string& tokenHash,
                                     const std::string& type, const std::string& redirectTo) const {
    // The target is fixed before any code is consumed, so the error redirect below goes to the
    // same place as the success redirect.
    const std::string target = allowedRedirect(redirectTo);
    std::optional<std::string> userId;
    std::string usedType;
    for (const auto& tokenType : tokenTypesFor(type)) {
        // usedType changes only while no user has been found, so afterwards it holds the kind that
        // succeeded. An empty hash consumes nothing and falls through to the error redirect.
        if (!userId && !tokenHash.empty()) {
            userId = codes_.consumeLink(db, tokenHash, tokenType);
            usedType = tokenType;
        }
    }
    // A failed link answers with a 303 redirect carrying the error in the fragment, not with a
    // thrown AuthError, so the browser lands on the target page.
    if (!userId) {
        return {303,
                {},
                target + "#error=access_denied&error_code=otp_expired&error_description=" +
                    urlEncode("Email link is invalid or has expired")};
    }
    confirmEmail(db, *userId);
    // Stamps the pending flow's auth code as issued now. exchangeAuthCode accepts only codes that
    // have this stamp and measures their lifetime from it.
    const auto flow = db.exec(
        "UPDATE auth.flow_state SET auth_code_issued_at = now(), updated_at = now() "
        "WHERE user_id = $1 AND authentication_method = $2 RETURNING auth_code",
        {*userId, flowMethodFor(usedType)});
    // With a pending flow, only the code goes into the query string and no session starts here;
    // the client exchanges the code later.
    if (flow.rows() > 0) return {303, {}, withQuery(target, "code=" + flow.text(0, 0))};

    // Without a flow, a session starts now and its tokens go into the fragment, with type
    // "recovery" or "signup" taken from the kind that matched.
    const auto session = sessions_.startSession(db, *userId, "otp");
    return {
        303,
        {},
        target + "#access_token=" + session["access_token"].get<std::string>() +
            "&expires_at=" + std::to_string(session["expires_at"].get<std::int64_t>()) +
            "&expires_in=" + std::to_string(session["expires_in"].get<std::int64_t>()) +
            "&refresh_token=" + session["refresh_token"].get<std::string>() +
            "&token_type=bearer&type=" + (usedType == "recovery_token" ? "recovery" : "signup")};
}

AuthAnswer VerifyService::exchangeAuthCode(PgConnection& db,
                                           const nlohmann::ordered_json& body) const {
    const std::string authCode = textField(body, "auth_code");
    const std::string verifier = textField(body, "code_verifier");
    if (authCode.empty() || verifier.empty()) {
        throw AuthError(400, "validation_failed",
                        "invalid request: both auth code and code verifier should be non-empty");
    }
    // Column 4 is true once the code was issued more than flowStateLifetime seconds ago. FOR
    // UPDATE locks the row, so a second exchange of the same code waits and then finds the row
    // gone.
    const auto flow = db.exec(
        "SELECT id, user_id, code_challenge_method, code_challenge, "
        "       auth_code_issued_at < now() - make_interval(secs => $2::int) "
        "  FROM auth.flow_state WHERE auth_code = $1 AND auth_code_issued_at IS NOT NULL "
        "   FOR UPDATE",
        {authCode, std::to_string(context_.config.flowStateLifetime)});
    if (flow.rows() == 0) {
        throw AuthError(404, "flow_state_not_found",
                        "invalid flow state, no valid flow state found");
    }
    // PostgreSQL sends a boolean as text "t" or "f".
    if (flow.text(0, 4) == "t") {
        throw AuthError(422, "flow_state_expired", "invalid flow state, flow state has expired");
    }
    // The stored challenge (column 3) and its method (column 2) are checked against the verifier
    // the client sent.
    if (!pkceVerifierMatches(verifier, {flow.text(0, 3), flow.text(0, 2)})) {
        throw AuthError(400, "bad_code_verifier",
                        "code challenge does not match previously saved code verifier");
    }
    // Deleting the flow makes the auth code single-use.
    db.exec("DELETE FROM auth.flow_state WHERE id = $1", {flow.text(0, 0)});
    return {200, sessions_.startSession(db, flow.text(0, 1), "otp"), ""};
}

void VerifyService::confirmEmail(PgConnection& db, const std::string& userId) const {
    // coalesce keeps the first confirmation time when the email was already confirmed.
    db.exec(
        "UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()), "
        "updated_at = now() WHERE id = $1",
        {userId});
    // The jsonb merge sets email_verified on every identity of the user and leaves their other
    // identity data as it is.
    db.exec(
        "UPDATE auth.identities SET identity_data = identity_data || "
        "'{\"email_verified\": true}'::jsonb, updated_at = now() WHERE user_id = $1",
        {userId});
}

}  // namespace devstack
