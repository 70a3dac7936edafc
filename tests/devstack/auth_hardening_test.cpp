// The auth service against someone who guesses: links, redirects, passwords, codes and
// refresh tokens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <vector>

#include "support/devstack_client.h"
#include "support/raw_client.h"

using namespace devstack_test;
using Json = nlohmann::ordered_json;

namespace {
const std::string kPassword = "first-password";

// Sends no version header, so errors in this file come in the legacy envelope and are read from
// error_code.
HttpAnswer signUp(const std::string& email) {
    return postJson("/auth/v1/signup", {{"email", email}, {"password", kPassword}});
}

Json confirmedSession(const std::string& email) {
    EXPECT_EQ(signUp(email).status, 200);
    const auto session =
        postJson("/auth/v1/verify",
                 {{"type", "signup"}, {"email", email}, {"token", latestMailedCode(email)}});
    EXPECT_EQ(session.status, 200) << session.body;
    return session.json();
}

HttpAnswer refresh(const std::string& token) {
    return postJson("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", token}});
}

// Takes the newest outbox row for the address and extracts the value after "verify?token=" up to
// an '&' or whitespace. It returns "" when no such link is found.
std::string latestMailedLinkToken(const std::string& email) {
    const std::string body = psql("SELECT body FROM auth.mail_outbox WHERE recipient = '" + email +
                                  "' ORDER BY id DESC LIMIT 1");
    std::smatch match;
    return std::regex_search(body, match, std::regex("verify\\?token=([^&\\s]+)")) ? match[1].str()
                                                                                   : "";
}

// Mail files in the stack's outbox folder addressed to `email`.
int mailFilesTo(const std::string& email) {
    int count = 0;
    const std::filesystem::path outbox = std::filesystem::path(devstackDir()) / "mail";
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
        std::ifstream file(entry.path());
        std::string firstLine;
        std::getline(file, firstLine);
        count += firstLine == "To: " + email ? 1 : 0;
    }
    return count;
}

// Verifies a link token that does not exist, so verification fails and the answer is a redirect.
// Anything from '#' on is cut off, leaving only the target that was chosen.
std::string redirectOf(const std::string& redirectTo) {
    const auto answer =
        get("/auth/v1/verify?token=no-such-link&type=signup&redirect_to=" + redirectTo);
    const std::string location = answer.header("Location");
    return location.substr(0, location.find('#'));
}
}  // namespace

TEST(AuthHardening, TheMailedLinkIsARandomTokenNotDerivedFromTheCode) {
    const auto email = uniqueEmail("link");
    ASSERT_EQ(signUp(email).status, 200);
    const std::string code = latestMailedCode(email);
    const std::string link = latestMailedLinkToken(email);
    ASSERT_GE(link.size(), 32u) << "at least 128 bits";
    // Rebuilds the SHA-256 hex of address plus code as a guess. The mailed token must differ from
    // it, and the guess must not verify.
    const std::string derived =
        psql("SELECT encode(sha256(convert_to('" + email + code + "', 'UTF8')), 'hex')");
    EXPECT_NE(link, derived);
    const auto guessed = postJson("/auth/v1/verify", {{"type", "signup"}, {"token_hash", derived}});
    EXPECT_EQ(guessed.status, 403);
    EXPECT_EQ(guessed.json().value("error_code", ""), "otp_expired");

    // The real token confirms on its own, without the address.
    const auto session = postJson("/auth/v1/verify", {{"type", "signup"}, {"token_hash", link}});
    ASSERT_EQ(session.status, 200) << session.body;
    EXPECT_EQ(session.json()["user"]["email"], email);
}

TEST(AuthHardening, LinksRedirectOnlyToTheAppOrThisMachine) {
    struct Case {
        const char* requested;  // as sent, URL-encoded
        const char* expected;
    } cases[] = {
        {"zenmark%3A%2F%2Freset-password", "zenmark://reset-password"},
        {"http%3A%2F%2F127.0.0.1%3A3000%2Fdone", "http://127.0.0.1:3000/done"},
        {"http%3A%2F%2Flocalhost%2Fdone", "http://localhost/done"},
        {"http%3A%2F%2F127.0.0.1%3A%40evil.example%2Fsteal", "zenmark://"},
        {"http%3A%2F%2F127.0.0.1%40evil.example%2Fsteal", "zenmark://"},
        {"http%3A%2F%2Flocalhost.evil.example%2F", "zenmark://"},
        {"http%3A%2F%2F127.0.0.1%3A80%5C%40evil.example%2F", "zenmark://"},
        {"https%3A%2F%2Fevil.example%2F", "zenmark://"},
        {"zenmark%3A%2F%2Fx%40evil.example", "zenmark://"},
        {"", "zenmark://"},
    };
    for (const auto& c : cases) EXPECT_EQ(redirectOf(c.requested), c.expected) << c.requested;
}

TEST(AuthHardening, APasswordChangeEndsTheOtherSessions) {
    const auto email = uniqueEmail("sessions");
    const auto first = confirmedSession(email);
    const auto second = signIn(email, kPassword).json();
    ASSERT_TRUE(second.contains("access_token"));

    const auto changed =
        put("/auth/v1/user", {{"password", "second-password"}}, first["access_token"]);
    ASSERT_EQ(changed.status, 200) << changed.body;

    // The password change through the first session revoked the second one, both access and
    // refresh.
    EXPECT_EQ(get("/auth/v1/user", second["access_token"]).status, 403);
    EXPECT_EQ(refresh(second["refresh_token"]).json().value("error_code", ""),
              "refresh_token_not_found");
    // The session that changed the password keeps working.
    EXPECT_EQ(get("/auth/v1/user", first["access_token"]).status, 200);
    EXPECT_EQ(refresh(first["refresh_token"]).status, 200);
}

TEST(AuthHardening, WrongPasswordsAreRateLimitedPerAddressAndPerClient) {
    const auto email = uniqueEmail("guess");
    confirmedSession(email);
    // rawRequest sends from a chosen client address, which is the key for the per-client limits.
    const auto signInFrom = [&](const std::string& client, const std::string& password) {
        return rawRequest(client, "POST", "/auth/v1/token?grant_type=password",
                          Json{{"email", email}, {"password", password}}.dump());
    };
    int refusedAt = 0;
    for (int attempt = 1; attempt <= 15 && refusedAt == 0; ++attempt) {
        // A new client each time: the address alone has to stop this.
        const auto answer = signInFrom(freshClientAddress(), "wrong-" + std::to_string(attempt));
        // The loop stops at the first 429, so refusedAt records the attempt on which the limit
        // began.
        if (answer.status == 429) refusedAt = attempt;
    }
    EXPECT_EQ(refusedAt, 11) << "ten misses per address, then 429";
    // Even the right password waits out the window, so the guesser learns nothing.
    const auto right = signInFrom(freshClientAddress(), kPassword);
    EXPECT_EQ(right.status, 429);
    EXPECT_EQ(right.json().value("error_code", ""), "over_request_rate_limit");

    // One client spraying many addresses is stopped as well.
    const std::string client = freshClientAddress();
    int clientRefusedAt = 0;
    for (int attempt = 1; attempt <= 70 && clientRefusedAt == 0; ++attempt) {
        const auto answer =
            rawRequest(client, "POST", "/auth/v1/token?grant_type=password",
                       Json{{"email", uniqueEmail("spray")}, {"password", "nope-nope"}}.dump());
        if (answer.status == 429) clientRefusedAt = attempt;
    }
    EXPECT_EQ(clientRefusedAt, 61);
    EXPECT_EQ(signInAccessToken(kOtherEmail, kOtherPassword).empty(), false)
        << "other clients still sign in";
}

TEST(AuthHardening, CodeGuessingIsRateLimitedPerClientOnEveryVerifyPath) {
    const std::string client = freshClientAddress();
    int refusedAt = 0;
    for (int attempt = 1; attempt <= 70 && refusedAt == 0; ++attempt) {
        // Odd attempts use the link form (token_hash), even ones the address-and-code form. Both
        // draw on the same per-client count.
        const Json body =
            attempt % 2
                ? Json{{"type", "signup"}, {"token_hash", "guess-" + std::to_string(attempt)}}
                : Json{{"type", "signup"}, {"email", uniqueEmail("otp")}, {"token", "123456"}};
        const auto answer = rawRequest(client, "POST", "/auth/v1/verify", body.dump());
        if (answer.status == 429) refusedAt = attempt;
    }
    EXPECT_EQ(refusedAt, 61);
    // Once the count is spent, the GET link path is refused for this client as well.
    const auto link = rawRequest(client, "GET", "/auth/v1/verify?token=guess&type=signup");
    EXPECT_EQ(link.status, 429);
}

TEST(AuthHardening, RefreshReuseWithinTheWindowReturnsTheActiveToken) {
    const auto session = signIn(kOtherEmail, kOtherPassword).json();
    const std::string original = session["refresh_token"];
    const auto first = refresh(original);
    ASSERT_EQ(first.status, 200) << first.body;
    const std::string active = first.json()["refresh_token"];

    // The answer got lost; the client retries with the token it still has.
    const auto retried = refresh(original);
    // A retry with the rotated-out token inside the reuse window returns the current token rather
    // than minting another.
    ASSERT_EQ(retried.status, 200) << retried.body;
    EXPECT_EQ(retried.json()["refresh_token"], active) << "no sibling token";
    EXPECT_EQ(retried.json()["user"]["email"], kOtherEmail);
    // Tokens are stored as SHA-256 hex, so the session is found by hashing the active token.
    const std::string sessionId = psql(
        "SELECT session_id FROM auth.refresh_tokens WHERE token_hash = encode(sha256(convert_to('" +
        active + "', 'UTF8')), 'hex')");
    EXPECT_EQ(psql("SELECT count(*) FROM auth.refresh_tokens WHERE NOT revoked AND session_id = '" +
                   sessionId + "'"),
              "1");

    // Two rotations on, the first token still leads to the live one.
    const std::string next = refresh(active).json()["refresh_token"];
    EXPECT_EQ(refresh(original).json()["refresh_token"], next);

    // After the window, reuse ends the session, live token included.
    psql(
        "UPDATE auth.refresh_tokens SET updated_at = now() - interval '1 minute' WHERE revoked "
        "AND session_id = '" +
        sessionId + "'");
    EXPECT_EQ(refresh(original).json().value("error_code", ""), "refresh_token_already_used");
    EXPECT_EQ(refresh(next).json().value("error_code", ""), "refresh_token_not_found");
}

TEST(AuthHardening, TheConfirmedSignUpChoosesThePassword) {
    // Someone signs up first with the owner's address and a password of their own.
    const auto email = uniqueEmail("takeover");
    ASSERT_EQ(
        postJson("/auth/v1/signup", {{"email", email}, {"password", "attacker-password"}}).status,
        200);
    const std::string attackersCode = latestMailedCode(email);
    // Lets the second sign-up mail go out despite the one-a-minute limit.
    ageMails(email);
    // The owner signs up later and confirms the code mailed to them.
    ASSERT_EQ(
        postJson("/auth/v1/signup", {{"email", email}, {"password", "owner-password"}}).status,
        200);
    const std::string ownersCode = latestMailedCode(email);
    ASSERT_NE(ownersCode, attackersCode);
    const auto stale = postJson("/auth/v1/verify",
                                {{"type", "signup"}, {"email", email}, {"token", attackersCode}});
    // The later sign-up's code replaces the earlier one, so the first sign-up's code no longer
    // confirms.
    EXPECT_EQ(stale.status, 403) << "the earlier sign-up's code no longer confirms";
    const auto confirmed =
        postJson("/auth/v1/verify", {{"type", "signup"}, {"email", email}, {"token", ownersCode}});
    ASSERT_EQ(confirmed.status, 200) << confirmed.body;

    EXPECT_FALSE(signInAccessToken(email, "owner-password").empty());
    // The confirmed sign-up's password is the one kept; the first sign-up's password is refused.
    EXPECT_EQ(signIn(email, "attacker-password").status, 400);
}

TEST(AuthHardening, ARefusedResendMailsNothing) {
    const auto email = uniqueEmail("resend");
    ASSERT_EQ(signUp(email).status, 200);
    // Without this the valid resend at the end would be refused by the rate limit as well.
    ageMails(email);
    const std::string storedCode = latestMailedCode(email);
    const int filesBefore = mailFilesTo(email);
    for (int i = 0; i < 3; ++i) {
        // A challenge this short is refused with 400 before any mail is written or the stored code
        // changes.
        const auto refused = postJson("/auth/v1/resend", {{"type", "signup"},
                                                          {"email", email},
                                                          {"code_challenge", "short"},
                                                          {"code_challenge_method", "s256"}});
        EXPECT_EQ(refused.status, 400) << refused.body;
    }
    EXPECT_EQ(mailFilesTo(email), filesBefore) << "no mail for a request that was refused";
    EXPECT_EQ(latestMailedCode(email), storedCode);
    // A valid resend goes through: the refused ones claimed no place in the interval.
    EXPECT_EQ(postJson("/auth/v1/resend", {{"type", "signup"}, {"email", email}}).status, 200);
    EXPECT_EQ(mailFilesTo(email), filesBefore + 1);
}

TEST(AuthHardening, SignUpsAreBoundedPerClientAndMetadataIsSmall) {
    const std::string client = freshClientAddress();
    const auto signUpFrom = [&](const Json& data) {
        return rawRequest(
            client, "POST", "/auth/v1/signup",
            Json{{"email", uniqueEmail("many")}, {"password", kPassword}, {"data", data}}.dump());
    };
    // A 10000-character note is refused as invalid metadata. The request still counts as attempt 1
    // against this client, which is why the loop starts at 2.
    const auto tooLarge = signUpFrom({{"note", std::string(10000, 'x')}});
    EXPECT_EQ(tooLarge.status, 400) << tooLarge.body.substr(0, 200);
    EXPECT_EQ(tooLarge.json().value("error_code", ""), "validation_failed");

    int refusedAt = 0;
    for (int attempt = 2; attempt <= 65 && refusedAt == 0; ++attempt) {
        // A 1000-character note is accepted, so the metadata size limit lies between the two
        // sizes.
        const auto answer = signUpFrom({{"note", std::string(1000, 'x')}});
        if (answer.status == 429) {
            refusedAt = attempt;
            EXPECT_EQ(answer.json().value("error_code", ""), "over_request_rate_limit");
        } else {
            EXPECT_EQ(answer.status, 200) << answer.body.substr(0, 200);
        }
    }
    // Attempt 61 is the first refusal, so 60 requests pass, the oversized one among them.
    EXPECT_EQ(refusedAt, 61) << "sixty sign-up requests per client in five minutes";
    EXPECT_EQ(rawRequest(freshClientAddress(), "POST", "/auth/v1/signup",
                         Json{{"email", uniqueEmail("other")}, {"password", kPassword}}.dump())
                  .status,
              200)
        << "another client still signs up";
}

TEST(AuthHardening, WrongPasswordsSentAtOnceStopAtTheLimit) {
    const auto email = uniqueEmail("burst");
    confirmedSession(email);
    const std::string client = freshClientAddress();
    std::vector<std::future<int>> attempts;
    for (int i = 0; i < 40; ++i) {
        // The lambda captures client and email by reference. This is sound because every future is
        // read with get before the test returns.
        attempts.push_back(std::async(std::launch::async, [&, i] {
            return rawRequest(
                       client, "POST", "/auth/v1/token?grant_type=password",
                       Json{{"email", email}, {"password", "wrong-" + std::to_string(i)}}.dump())
                .status;
        }));
    }
    std::map<int, int> statuses;
    for (auto& attempt : attempts) ++statuses[attempt.get()];
    // All 40 requests arrive together from one client, well under its limit of 60. Exactly 10
    // misses may pass for the address, so the count has to hold under concurrency.
    EXPECT_EQ(statuses[400], 10) << "ten attempts per address, however many arrive at once";
    EXPECT_EQ(statuses[429], 30);
}

TEST(AuthHardening, TheAuthLoginReachesTheAuthSchemaOnly) {
    ASSERT_FALSE(signInAccessToken(kStudentEmail, kStudentPassword).empty());
    // Lists the distinct login names of the other client connections, comma-separated, in name
    // order.
    const std::string logins = psql(
        "SELECT string_agg(DISTINCT usename::text, ',' ORDER BY usename::text) "
        "FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
    EXPECT_NE(logins.find("supabase_auth_admin"), std::string::npos) << logins;
    // find matches substrings, so any login whose name contains "postgres" fails this check.
    EXPECT_EQ(logins.find("postgres"), std::string::npos) << "the gateway logs in as " << logins;

    struct Case {
        const char* check;
        const char* expected;
    } cases[] = {
        {"SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls FROM pg_roles "
         "WHERE rolname = 'supabase_auth_admin'",
         "f"},
        {"SELECT has_table_privilege('supabase_auth_admin', 'auth.users', 'UPDATE')", "t"},
        {"SELECT has_schema_privilege('supabase_auth_admin', 'auth', 'CREATE')", "f"},
        {"SELECT has_table_privilege('supabase_auth_admin', 'public.students', 'SELECT')", "f"},
        {"SELECT has_table_privilege('supabase_auth_admin', 'public.feature_usage', 'INSERT')",
         "f"},
        {"SELECT has_function_privilege('supabase_auth_admin', "
         "'public.refresh_standings()', 'EXECUTE')",
         "f"},
    };
    for (const auto& c : cases) EXPECT_EQ(psql(c.check), c.expected) << c.check;
}
