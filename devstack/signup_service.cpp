/*
 * Handles the three requests that mail a one-time code: sign-up, resend of a sign-up code, and
 * password recovery. Each validates the body before any database work, then takes a
 * transaction-scoped advisory lock on the normalized address so requests for one address run one
 * after another, then creates or updates rows and prepares the mail. mailCode claims a send slot,
 * issues the code and stores the mail within the transaction, and returns a callable that the
 * request methods put into AuthAnswer::afterCommit for the caller to run later. resend and recover
 * answer an address without a matching account with an empty answer after still claiming a send
 * slot, and signUp answers a confirmed address with a made-up user.
 */
#include "signup_service.h"

#include <httplib.h>

#include "auth_error.h"

namespace devstack {

namespace {
// Normalizes first, so the empty check, the format check, the lock and the stored value all see
// the same text; missingMessage differs per endpoint.
std::string requireEmail(const nlohmann::ordered_json& body, const std::string& missingMessage) {
    const std::string email = normalizedEmail(textField(body, "email"));
    if (email.empty()) throw AuthError(400, "validation_failed", missingMessage);
    if (!looksLikeEmail(email)) {
        throw AuthError(400, "validation_failed",
                        "Unable to validate email address: invalid format");
    }
    return email;
}

void lockAddress(PgConnection& db, const std::string& email) {
    // pg_advisory_xact_lock is held until the transaction commits or rolls back. hashtext maps the
    // prefixed address to one lock key, so two addresses can share a key, which only makes one
    // request wait for the other.
    db.exec("SELECT pg_advisory_xact_lock(hashtext('zenmark-user:' || $1))", {email});
}
}  // namespace

namespace {
std::string lowered(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Parses the address far enough to compare its scheme, host and port exactly: a prefix test
// lets "http://127.0.0.1:@elsewhere/" through, whose host is "elsewhere".
bool isAllowedRedirect(const std::string& url) {
    // Control characters, space, non-ASCII bytes and backslashes end the check before any parsing.
    for (const unsigned char c : url) {
        if (c <= ' ' || c >= 0x7f || c == '\\') return false;
    }
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = lowered(url.substr(0, schemeEnd));
    const auto authorityStart = schemeEnd + 3;
    const auto authorityEnd = url.find_first_of("/?#", authorityStart);
    const std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos
                                                                 ? std::string::npos
                                                                 : authorityEnd - authorityStart);
    // An @ in the authority means userinfo and is rejected for every scheme, including the app's
    // own.
    if (authority.find('@') != std::string::npos) return false;
    if (scheme == "zenmark") return true;  // the app's own links: no host to send tokens to
    if (scheme != "http") return false;
    // Only the first colon splits host from port; a bracketed IPv6 host such as [::1] fails the
    // host test.
    const auto colon = authority.find(':');
    const std::string host = lowered(authority.substr(0, colon));
    if (host != "127.0.0.1" && host != "localhost") return false;
    if (colon == std::string::npos) return true;
    const std::string port = authority.substr(colon + 1);
    // The port must be one to five digits worth at most 65535: localhost:3000 passes, localhost:
    // and localhost:99999 fail. The length limit runs before std::stoi, so it never sees more than
    // five digits.
    return !port.empty() && port.size() <= 5 &&
           port.find_first_not_of("0123456789") == std::string::npos && std::stoi(port) <= 65535;
}
}  // namespace

void checkUserMetadataSize(const nlohmann::ordered_json& data, const GatewayConfig& config) {
    // Measures the compact dump, the same text later bound as $3::jsonb, so the limit counts bytes
    // of that serialization.
    if (data.dump().size() > config.maxUserMetadataBytes) {
        throw AuthError(400, "validation_failed",
                        "User metadata may hold at most " +
                            std::to_string(config.maxUserMetadataBytes) + " bytes");
    }
}

std::string allowedRedirect(const std::string& requested) {
    // A rejected address falls back to the bare app scheme rather than failing the request.
    return isAllowedRedirect(requested) ? requested : "zenmark://";
}

SignupService::SignupService(const AuthContext& context)
    : context_(context), outbox_(context.config), codes_(context.config), sessions_(context) {}

AuthAnswer SignupService::signUp(PgConnection& db, const nlohmann::ordered_json& body,
                                 const std::string& redirectTo) const {
    // All input checks come before the lock and any write, so a rejected request leaves the
    // database untouched.
    const std::string email = requireEmail(body, "To signup, please provide your email");
    const std::string password = textField(body, "password");
    if (password.empty())
        throw AuthError(400, "validation_failed", "Signup requires a valid password");
    checkPasswordStrength(password);
    const auto challenge = readPkceChallenge(body);
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // Missing data, or data that is not an object, becomes an empty object.
    if (body.contains("data") && body["data"].is_object()) data = body["data"];
    checkUserMetadataSize(data, context_.config);

    lockAddress(db, email);
    const auto existing = db.exec(
        "SELECT id, email_confirmed_at IS NOT NULL FROM auth.users WHERE email = $1", {email});
    if (existing.rows() > 0 && existing.text(0, 1) == "t") {
        // Do not reveal that the address has an account.
        return {200, obfuscatedUser(db, email, data), ""};
    }
    // Whoever confirms the newest code chose the password: a sign-up of an address that is
    // not confirmed yet replaces the password of the earlier one, and its new code replaces
    // the earlier codes. Otherwise anybody could sign up with someone else's address first and
    // keep a password of their own on the account its owner later confirms.
    std::string userId;
    if (existing.rows() > 0) {
        userId = existing.text(0, 0);
        replacePendingSignUp(db, userId, email, password, data);
    } else {
        userId = createUser(db, email, password, data);
    }
    AuthAnswer answer{200, {}, ""};
    // The mail is prepared only after the user row exists, since mailCode stamps that row and
    // issues a code for its id; the returned callable runs only after commit.
    answer.afterCommit.push_back(mailCode(db, userId, email, "signup", redirectTo));
    rememberChallenge(db, userId, "email/signup", challenge);
    // The body is the account as stored, read back within the same transaction.
    answer.body = sessions_.userJson(db, userId);
    return answer;
}

AuthAnswer SignupService::resend(PgConnection& db, const nlohmann::ordered_json& body,
                                 const std::string& redirectTo) const {
    const std::string type = textField(body, "type");
    if (type != "signup" && type != "email_change" && type != "sms" && type != "phone_change") {
        throw AuthError(400, "validation_failed",
                        "Missing one of these types: signup, email_change, sms, phone_change");
    }
    // A known but unsupported type gets its own message, apart from an unknown or missing type.
    if (type != "signup") {
        throw AuthError(400, "validation_failed", "Only sign-up codes can be resent here");
    }
    const std::string email = requireEmail(body, "Resend requires an email");
    const auto challenge = readPkceChallenge(body);
    lockAddress(db, email);
    const auto user = db.exec(
        "SELECT id FROM auth.users WHERE email = $1 AND email_confirmed_at IS NULL", {email});
    if (user.rows() == 0) {
        outbox_.claimSendSlot(db, email);  // same limit whether or not a mail goes out
        return {};
    }
    AuthAnswer answer;
    answer.afterCommit.push_back(mailCode(db, user.text(0, 0), email, "signup", redirectTo));
    rememberChallenge(db, user.text(0, 0), "email/signup", challenge);
    return answer;
}

AuthAnswer SignupService::recover(PgConnection& db, const nlohmann::ordered_json& body,
                                  const std::string& redirectTo) const {
    const std::string email = requireEmail(body, "Password recovery requires an email");
    const auto challenge = readPkceChallenge(body);
    lockAddress(db, email);
    // Recovery is mailed to any account with the address, confirmed or not.
    const auto user = db.exec("SELECT id FROM auth.users WHERE email = $1", {email});
    if (user.rows() == 0) {
        outbox_.claimSendSlot(db, email);
        return {};
    }
    AuthAnswer answer;
    answer.afterCommit.push_back(mailCode(db, user.text(0, 0), email, "recovery", redirectTo));
    rememberChallenge(db, user.text(0, 0), "recovery", challenge);
    return answer;
}

void SignupService::replacePendingSignUp(PgConnection& db, const std::string& userId,
                                         const std::string& email, const std::string& password,
                                         const nlohmann::ordered_json& data) const {
    // Same bcrypt cost as createUser ('bf', 10), and the metadata is replaced whole, not merged.
    db.exec(
        "UPDATE auth.users SET encrypted_password = extensions.crypt($2, "
        "extensions.gen_salt('bf', 10)), raw_user_meta_data = $3::jsonb, updated_at = now() "
        "WHERE id = $1",
        {userId, password, data.dump()});
    // jsonb || keeps the right side on a key clash, so sub, email and the two verified flags
    // always override keys of the same name in data.
    db.exec(
        "UPDATE auth.identities SET identity_data = $3::jsonb || jsonb_build_object('sub', "
        "$1::text, 'email', $2::text, 'email_verified', false, 'phone_verified', false), "
        "updated_at = now() WHERE user_id = $1::uuid AND provider = 'email'",
        {userId, email, data.dump()});
    // A code exchange the earlier sign-up started must not finish with this account.
    db.exec(
        "DELETE FROM auth.flow_state WHERE user_id = $1 AND authentication_method = "
        "'email/signup'",
        {userId});
}

std::string SignupService::createUser(PgConnection& db, const std::string& email,
                                      const std::string& password,
                                      const nlohmann::ordered_json& data) const {
    const auto user = db.exec(
        "INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data) "
        "VALUES ($1, extensions.crypt($2, extensions.gen_salt('bf', 10)), $3::jsonb) RETURNING id",
        {email, password, data.dump()});
    const std::string userId = user.text(0, 0);
    // provider_id is the user id as text and user_id the same value as uuid; identity_data merges
    // as in replacePendingSignUp.
    db.exec(
        "INSERT INTO auth.identities (provider_id, user_id, identity_data, provider) "
        "VALUES ($1::text, $1::uuid, $3::jsonb || jsonb_build_object('sub', $1::text, "
        "'email', $2::text, 'email_verified', false, 'phone_verified', false), 'email')",
        {userId, email, data.dump()});
    return userId;
}

std::function<void()> SignupService::mailCode(PgConnection& db, const std::string& userId,
                                              const std::string& email, const std::string& kind,
                                              const std::string& redirectTo) const {
    // The send slot is claimed first, before the code is issued and before the sent-at timestamp
    // is written.
    outbox_.claimSendSlot(db, email);
    const bool signup = kind == "signup";
    const IssuedCode issued =
        codes_.issue(db, userId, signup ? "confirmation_token" : "recovery_token", email);
    const std::string& code = issued.code;
    db.exec(signup ? "UPDATE auth.users SET confirmation_sent_at = now() WHERE id = $1"
                   : "UPDATE auth.users SET recovery_sent_at = now() WHERE id = $1",
            {userId});
    // Only the redirect address is URL-encoded; linkToken and kind are appended as they are.
    const std::string link = context_.baseUrl() + "/auth/v1/verify?token=" + issued.linkToken +
                             "&type=" + kind +
                             "&redirect_to=" + urlEncode(allowedRedirect(redirectTo));
    OutgoingMail mail;
    mail.recipient = email;
    mail.kind = kind;
    mail.code = code;
    mail.subject = signup ? "Confirm your signup" : "Reset your password";
    mail.body = std::string(signup ? "Confirm your e-mail address with this code:\n\n"
                                   : "Set a new password with this code:\n\n") +
                "    " + code + "\n\nThe code works for 10 minutes. Or open this link:\n" + link +
                "\n";
    // The callable is returned unrun; signUp, resend and recover add it to afterCommit.
    return outbox_.deliver(db, mail);
}

void SignupService::rememberChallenge(PgConnection& db, const std::string& userId,
                                      const std::string& method,
                                      const std::optional<PkceChallenge>& challenge) const {
    // Without a challenge the existing flow_state rows stay as they are.
    if (!challenge) return;
    // Deleting before inserting keeps at most one flow_state row per user and method, as long as
    // calls for one address are serialized by lockAddress.
    db.exec("DELETE FROM auth.flow_state WHERE user_id = $1 AND authentication_method = $2",
            {userId, method});
    db.exec(
        "INSERT INTO auth.flow_state (user_id, auth_code, code_challenge_method, code_challenge, "
        "authentication_method) VALUES ($1, gen_random_uuid()::text, $2, $3, $4)",
        {userId, challenge->method, challenge->challenge, method});
}

nlohmann::ordered_json SignupService::obfuscatedUser(PgConnection& db, const std::string& email,
                                                     const nlohmann::ordered_json& data) const {
    // The id and timestamps come from the database: a random uuid and the current time in
    // auth.iso_time's format, with role and identities left empty.
    const auto row = db.exec("SELECT gen_random_uuid(), auth.iso_time(now())");
    const std::string now = row.text(0, 1);
    return {{"id", row.text(0, 0)},
            {"aud", "authenticated"},
            {"role", ""},
            {"email", email},
            {"phone", ""},
            {"confirmation_sent_at", now},
            {"app_metadata", {{"provider", "email"}, {"providers", {"email"}}}},
            {"user_metadata", data},
            {"identities", nlohmann::ordered_json::array()},
            {"created_at", now},
            {"updated_at", now},
            {"is_anonymous", false}};
}

}  // namespace devstack
