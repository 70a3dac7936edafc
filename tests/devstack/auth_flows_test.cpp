// The auth flows end to end, over HTTP against the test instance.
#include <gtest/gtest.h>

#include "support/devstack_client.h"

using namespace devstack_test;
using Json = nlohmann::ordered_json;

namespace {
const std::string kPassword = "first-password";
// Sending this version header switches error bodies to the {code, message} envelope (see
// ErrorEnvelopeFollowsTheApiVersionHeader). That is the envelope errorCode reads.
const Headers kDatedErrors = {{"X-Supabase-Api-Version", "2024-01-01"}};

// Sends a PKCE challenge with the sign-up. The empty token argument makes the request anonymous.
HttpAnswer signUp(const std::string& email, const std::string& password = kPassword) {
    return postJson("/auth/v1/signup",
                    {{"email", email},
                     {"password", password},
                     {"data", Json::object()},
                     {"gotrue_meta_security", Json::object()},
                     {"code_challenge", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"},
                     {"code_challenge_method", "s256"}},
                    "", kDatedErrors);
}

// `type` selects the kind of mailed code to check; a sign-up code checked as "recovery" is
// refused.
HttpAnswer verify(const std::string& email, const std::string& code, const std::string& type) {
    return postJson("/auth/v1/verify", {{"type", type}, {"email", email}, {"token", code}}, "",
                    kDatedErrors);
}

HttpAnswer refresh(const std::string& token) {
    return postJson("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", token}}, "",
                    kDatedErrors);
}

// value() with a string default throws when "code" is the legacy envelope's numeric status. Use
// this helper only on answers requested with kDatedErrors.
std::string errorCode(const HttpAnswer& answer) {
    return answer.json().value("code", "");
}

// A confirmed account of its own; returns its session.
Json confirmedAccount(const std::string& email) {
    EXPECT_EQ(signUp(email).status, 200);
    const auto session = verify(email, latestMailedCode(email), "signup");
    EXPECT_EQ(session.status, 200) << session.body;
    return session.json();
}

// Always returns a six-digit code that differs from the mailed one, e.g. "111111" when the mailed
// code is "000000".
std::string wrongCodeFor(const std::string& code) {
    return code == "000000" ? "111111" : "000000";
}
}  // namespace

TEST(AuthFlows, SignUpMailsACodeThatConfirmsAndSignsIn) {
    const auto email = uniqueEmail("signup");
    const auto created = signUp(email);
    ASSERT_EQ(created.status, 200) << created.body;
    const auto user = created.json();
    EXPECT_EQ(user["email"], email);
    EXPECT_EQ(user["identities"].size(), 1u);
    // Before confirmation the user has a sent timestamp but no confirmed timestamp and no session
    // tokens.
    EXPECT_TRUE(user.contains("confirmation_sent_at"));
    EXPECT_FALSE(user.contains("email_confirmed_at"));
    EXPECT_FALSE(user.contains("access_token"));

    // signIn goes without the version header, so the reason is read from the legacy error_code
    // key.
    EXPECT_EQ(signIn(email, kPassword).json().value("error_code", ""), "email_not_confirmed");

    const std::string code = latestMailedCode(email);
    ASSERT_EQ(code.size(), 6u);
    const auto session = verify(email, code, "signup");
    ASSERT_EQ(session.status, 200) << session.body;
    const auto json = session.json();
    EXPECT_EQ(json["token_type"], "bearer");
    // Sessions last 3600 seconds, one hour.
    EXPECT_EQ(json["expires_in"], 3600);
    EXPECT_TRUE(json["user"].contains("email_confirmed_at"));

    const auto me = get("/auth/v1/user", json["access_token"]);
    EXPECT_EQ(me.status, 200);
    // The access token resolves to the same user id that the sign-up created.
    EXPECT_EQ(me.json()["id"], user["id"]);
    EXPECT_FALSE(signInAccessToken(email, kPassword).empty());
}

TEST(AuthFlows, SignUpForAConfirmedAddressAnswersAFakeUser) {
    const auto answer = signUp(kStudentEmail, "another-password");
    ASSERT_EQ(answer.status, 200) << answer.body;
    // Empty identities and an empty role show the address already belongs to an account. The
    // existing password must still work afterwards.
    EXPECT_TRUE(answer.json()["identities"].empty());
    EXPECT_EQ(answer.json()["role"], "");
    EXPECT_FALSE(signInAccessToken(kStudentEmail, kStudentPassword).empty());
}

TEST(AuthFlows, WrongExpiredAndReusedCodesAreRefused) {
    const auto email = uniqueEmail("codes");
    ASSERT_EQ(signUp(email).status, 200);
    const std::string code = latestMailedCode(email);

    const auto wrong = verify(email, wrongCodeFor(code), "signup");
    EXPECT_EQ(wrong.status, 403);
    // A wrong code gets the same code, message and header as an expired one, so the answer does
    // not reveal which case applied.
    EXPECT_EQ(errorCode(wrong), "otp_expired");
    EXPECT_EQ(wrong.json().value("message", ""), "Token has expired or is invalid");
    EXPECT_EQ(wrong.header("x-sb-error-code"), "otp_expired");
    EXPECT_EQ(verify(email, code, "recovery").status, 403) << "a sign-up code is no recovery code";

    // Backdating by 11 minutes puts the stored code past its lifetime without waiting.
    psql(
        "UPDATE auth.one_time_tokens SET created_at = now() - interval '11 minutes' "
        "WHERE relates_to = '" +
        email + "'");
    EXPECT_EQ(verify(email, code, "signup").status, 403) << "expired";

    // A resend right after sign-up gets 429 (see OneMailAMinutePerAddress), so ageMails must come
    // before it.
    ageMails(email);
    ASSERT_EQ(postJson("/auth/v1/resend", {{"type", "signup"}, {"email", email}}).status, 200);
    const std::string fresh = latestMailedCode(email);
    EXPECT_EQ(verify(email, fresh, "signup").status, 200);
    // A code confirms once; the second use fails as if expired.
    EXPECT_EQ(errorCode(verify(email, fresh, "signup")), "otp_expired") << "reused";
}

TEST(AuthFlows, FiveWrongTriesLockTheCode) {
    const auto email = uniqueEmail("tries");
    ASSERT_EQ(signUp(email).status, 200);
    const std::string code = latestMailedCode(email);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(verify(email, wrongCodeFor(code), "signup").status, 403);
    // After five misses even the correct code is refused.
    EXPECT_EQ(verify(email, code, "signup").status, 403);
}

TEST(AuthFlows, OneMailAMinutePerAddress) {
    const auto email = uniqueEmail("limit");
    ASSERT_EQ(signUp(email).status, 200);
    const auto again =
        postJson("/auth/v1/resend", {{"type", "signup"}, {"email", email}}, "", kDatedErrors);
    EXPECT_EQ(again.status, 429);
    EXPECT_EQ(errorCode(again), "over_email_send_rate_limit");
    // Recovery mails share the per-address limit with resends.
    EXPECT_EQ(postJson("/auth/v1/recover", {{"email", email}}).status, 429);

    // The limit does not tell which addresses have an account.
    const auto nobody = uniqueEmail("nobody");
    // An address with no account gets the same "{}" and the same 429 on a repeat as a real one,
    // yet no mail is queued for it.
    EXPECT_EQ(postJson("/auth/v1/recover", {{"email", nobody}}).body, "{}");
    EXPECT_EQ(postJson("/auth/v1/recover", {{"email", nobody}}).status, 429);
    EXPECT_EQ(latestMailedCode(nobody), "");
}

TEST(AuthFlows, WrongPasswordAndUnknownAddressLookTheSame) {
    const auto wrong = signIn(kStudentEmail, "not-the-password");
    const auto unknown = signIn(uniqueEmail("ghost"), "not-the-password");
    EXPECT_EQ(wrong.status, 400);
    // Byte-identical bodies, so the status and text cannot tell a wrong password from an unknown
    // address.
    EXPECT_EQ(wrong.body, unknown.body);
    EXPECT_EQ(wrong.json()["error_code"], "invalid_credentials");
}

TEST(AuthFlows, RefreshRotatesAndAStaleTokenEndsTheSession) {
    const auto first = signIn(kOtherEmail, kOtherPassword).json();
    const std::string original = first["refresh_token"];
    const auto rotated = refresh(original);
    ASSERT_EQ(rotated.status, 200) << rotated.body;
    const std::string second = rotated.json()["refresh_token"];
    EXPECT_NE(second, original);
    EXPECT_EQ(rotated.json()["user"]["email"], kOtherEmail);

    // Outside the reuse interval the old token is refused and the session is revoked.
    psql("UPDATE auth.refresh_tokens SET updated_at = now() - interval '1 minute' WHERE revoked");
    const auto reused = refresh(original);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(errorCode(reused), "refresh_token_already_used");
    // The reuse revoked the whole session, so the current token is gone too.
    EXPECT_EQ(errorCode(refresh(second)), "refresh_token_not_found");
    EXPECT_EQ(errorCode(refresh("not-a-token")), "refresh_token_not_found");
}

TEST(AuthFlows, RecoveryCodeThenNewPassword) {
    const auto email = uniqueEmail("recover");
    confirmedAccount(email);
    // confirmedAccount just mailed a code; without this the recovery mail would hit the
    // one-a-minute limit.
    ageMails(email);
    const auto recover =
        postJson("/auth/v1/recover?redirect_to=zenmark%3A%2F%2Freset-password", {{"email", email}});
    ASSERT_EQ(recover.status, 200) << recover.body;
    EXPECT_EQ(recover.body, "{}");

    const auto session = verify(email, latestMailedCode(email), "recovery");
    ASSERT_EQ(session.status, 200) << session.body;
    const std::string token = session.json()["access_token"];

    // The current password is refused as a new one (422), and so is a too-short one.
    const auto same = put("/auth/v1/user", {{"password", kPassword}}, token);
    EXPECT_EQ(same.status, 422);
    EXPECT_EQ(put("/auth/v1/user", {{"password", "short"}}, token).status, 422);
    const auto changed = put("/auth/v1/user", {{"password", "second-password"}}, token);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["email"], email);

    // After the change the old password no longer signs in.
    EXPECT_TRUE(signInAccessToken(email, kPassword).empty());
    EXPECT_FALSE(signInAccessToken(email, "second-password").empty());
}

TEST(AuthFlows, LogoutRevokesTheSession) {
    const auto session = signIn(kOtherEmail, kOtherPassword).json();
    const std::string access = session["access_token"];
    // scope=local ends only this session.
    auto c = postJson("/auth/v1/logout?scope=local", Json::object(), access);
    EXPECT_EQ(c.status, 204);
    EXPECT_TRUE(c.body.empty());
    EXPECT_EQ(errorCode(refresh(session["refresh_token"])), "refresh_token_not_found");
    const auto me = get("/auth/v1/user", access);
    // The access token is refused with session_not_found although its hour has not run out.
    EXPECT_EQ(me.status, 403);
    EXPECT_EQ(me.json()["error_code"], "session_not_found");
}

TEST(AuthFlows, ErrorEnvelopeFollowsTheApiVersionHeader) {
    const auto dated =
        postJson("/auth/v1/token?grant_type=password",
                 {{"email", kOtherEmail}, {"password", "wrong-one"}}, "", kDatedErrors);
    // With the version header the body is exactly {code, message} and the header is echoed back.
    EXPECT_EQ(dated.json(),
              Json({{"code", "invalid_credentials"}, {"message", "Invalid login credentials"}}));
    EXPECT_EQ(dated.header("X-Supabase-Api-Version"), "2024-01-01");
    const auto legacy = signIn(kOtherEmail, "wrong-one");
    // Without the header, "code" holds the numeric HTTP status and the text moves to "msg".
    EXPECT_EQ(legacy.json()["code"], 400);
    EXPECT_EQ(legacy.json()["msg"], "Invalid login credentials");
}
