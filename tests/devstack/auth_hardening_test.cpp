// The auth service against someone who guesses: links, redirects, passwords, codes and
// refresh tokens.
#include <gtest/gtest.h>

#include <regex>

#include "support/devstack_client.h"
#include "support/raw_client.h"

using namespace devstack_test;
using Json = nlohmann::ordered_json;

namespace {
const std::string kPassword = "first-password";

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

std::string latestMailedLinkToken(const std::string& email) {
    const std::string body = psql("SELECT body FROM auth.mail_outbox WHERE recipient = '" + email +
                                  "' ORDER BY id DESC LIMIT 1");
    std::smatch match;
    return std::regex_search(body, match, std::regex("verify\\?token=([^&\\s]+)")) ? match[1].str()
                                                                                   : "";
}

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
    const std::string derived =
        psql("SELECT encode(sha256(convert_to('" + email + code + "', 'UTF8')), 'hex')");
    EXPECT_NE(link, derived);
    const auto guessed = postJson("/auth/v1/verify", {{"type", "signup"}, {"token_hash", derived}});
    EXPECT_EQ(guessed.status, 403);
    EXPECT_EQ(guessed.json().value("error_code", ""), "otp_expired");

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

    EXPECT_EQ(get("/auth/v1/user", second["access_token"]).status, 403);
    EXPECT_EQ(refresh(second["refresh_token"]).json().value("error_code", ""),
              "refresh_token_not_found");
    EXPECT_EQ(get("/auth/v1/user", first["access_token"]).status, 200);
    EXPECT_EQ(refresh(first["refresh_token"]).status, 200);
}

TEST(AuthHardening, WrongPasswordsAreRateLimitedPerAddressAndPerClient) {
    const auto email = uniqueEmail("guess");
    confirmedSession(email);
    const auto signInFrom = [&](const std::string& client, const std::string& password) {
        return rawRequest(client, "POST", "/auth/v1/token?grant_type=password",
                          Json{{"email", email}, {"password", password}}.dump());
    };
    int refusedAt = 0;
    for (int attempt = 1; attempt <= 15 && refusedAt == 0; ++attempt) {
        // A new client each time: the address alone has to stop this.
        const auto answer = signInFrom(freshClientAddress(), "wrong-" + std::to_string(attempt));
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
        const Json body =
            attempt % 2
                ? Json{{"type", "signup"}, {"token_hash", "guess-" + std::to_string(attempt)}}
                : Json{{"type", "signup"}, {"email", uniqueEmail("otp")}, {"token", "123456"}};
        const auto answer = rawRequest(client, "POST", "/auth/v1/verify", body.dump());
        if (answer.status == 429) refusedAt = attempt;
    }
    EXPECT_EQ(refusedAt, 61);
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
    ASSERT_EQ(retried.status, 200) << retried.body;
    EXPECT_EQ(retried.json()["refresh_token"], active) << "no sibling token";
    EXPECT_EQ(retried.json()["user"]["email"], kOtherEmail);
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
