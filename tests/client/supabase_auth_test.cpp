/*
 * Drives the auth side of the Supabase client against an in-process fake server and checks both
 * the HTTP requests it sends and the state it keeps. Each test starts from a cleared preference
 * store and a fresh client bound to a new fake server. Tests that need a signed-in start write a
 * session to the store and install another client, which loads it at start-up. Replies are
 * registered per method and path before the call that needs them, and AwaitResult turns each
 * asynchronous callback into a blocking wait. EventLog listeners record auth events, which arrive
 * through the event loop, so checks on them use QTRY or a short wait.
 */
#include "backend/context_guard.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "support/await_result.h"
#include "support/fake_supabase_server.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <chrono>

using namespace zenmark;
using namespace zenmark::testing;
using namespace std::chrono_literals;

namespace {

// Password sign-in and refresh both post here; tests tell them apart by the grant_type query item.
constexpr auto tokenPath = "/auth/v1/token";
// rpcName and rpcPath must name the same function: calls go out with rpcName and the fake server
// answers on rpcPath.
constexpr auto rpcName = "check_x_real";
constexpr auto rpcPath = "/rest/v1/rpc/check_x_real";

// Builds the challenge the client is expected to send for a verifier: SHA-256 of its Latin-1
// bytes, base64url-encoded with the trailing '=' padding dropped, which is the PKCE S256 form.
QString s256(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Reads a JSON string value as a QString; the tests use it only on fields they expect to hold
// strings.
QString text(const Json& json) {
    return QString::fromStdString(json.get<std::string>());
}

// The Authorization header a request made with this session must carry.
QByteArray bearerOf(const Json& session) {
    return "Bearer " + QByteArray::fromStdString(session["access_token"].get<std::string>());
}

// Records every auth event a listener receives.
struct EventLog {
    // events and sessions grow together, one entry each per call, so index i of both describes the
    // same event.
    QList<AuthEvent> events;
    QList<std::optional<Session>> sessions;
    // The returned lambda captures this, so the log has to stay alive for as long as the listener
    // can still be called.
    SupabaseAuth::Listener listener() {
        return [this](AuthEvent event, const std::optional<Session>& session) {
            events.append(event);
            sessions.append(session);
        };
    }
};

}  // namespace

class SupabaseAuthTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void signUpSendsTheS256ChallengeOfTheStoredVerifier();
    void passwordResetCarriesRedirectAndRecoveryVerifier();
    void signInPersistsTheSessionAndStartUpRestoresIt();
    void expiredTokenIsRefreshedOnceBeforeRequests();
    void failedRefresh_data();
    void failedRefresh();
    void turnedDownRefreshIsNotRetriedAtOnce_data();
    void turnedDownRefreshIsNotRetriedAtOnce();
    void tickerRefreshesBeforeExpiry();
    void newListenerGetsTheLatestState();
    void closedPageHearsNoMoreEvents();
    void verifyCodeSignsInOrStartsRecovery();
    void authErrorsCarryTheServersMessage();
    void updatePasswordReplacesTheUser();
    void signOut_data();
    void signOut();

  private:
    SupabaseAuth& auth() { return supabase().auth(); }
    void restartWithStoredSession(const Json& session);
    void answerTokenRequests(const Json& session);

    // Recreated in init for each test, so no recorded requests or registered answers carry over
    // between tests.
    std::unique_ptr<FakeSupabaseServer> server_;
};

// Clearing the store first keeps sessions and verifiers from earlier tests out of the new client,
// and the default rpc answer lets auth tests make calls without registering one.
void SupabaseAuthTest::init() {
    clearPreferenceStore();
    server_ = std::make_unique<FakeSupabaseServer>();
    installClientFor(*server_);
    server_->on("POST", rpcPath, 200, Json(true));
}

// The installed client is dropped before the server it was built for is destroyed.
void SupabaseAuthTest::cleanup() {
    installSupabase(nullptr);
    server_.reset();
}

// Simulates a relaunch: writes the session where a client for this server reads it, then installs
// a new client, which restores it at start-up.
void SupabaseAuthTest::restartWithStoredSession(const Json& session) {
    storeSession(*server_, session);
    installClientFor(*server_);
}

// Every later POST to the token path, whether a password grant or a refresh, gets this session
// back.
void SupabaseAuthTest::answerTokenRequests(const Json& session) {
    server_->on("POST", tokenPath, 200, session);
}

// Sign-up must start a PKCE flow: it stores a new verifier locally and sends only its S256
// challenge.
void SupabaseAuthTest::signUpSendsTheS256ChallengeOfTheStoredVerifier() {
    const Json user = makeUser();
    server_->on("POST", "/auth/v1/signup", 200, user);

    AwaitResult<AuthResponse> signUp;
    auth().signUp(testEmail, "secret-1", this, signUp.callback());
    QVERIFY(signUp.wait());
    QVERIFY(signUp.ok());
    QVERIFY(!signUp.value().session);  // confirmation required: no session yet
    QCOMPARE_JSON(signUp.value().user, user);

    // The verifier is kept in the store and never sent; only its hash goes over the wire, so the
    // test rebuilds the challenge from the stored copy and requires exactly 112 lowercase hex
    // characters.
    const Json stored = storedVerifier(*server_);
    QVERIFY(stored.is_string());
    const QString verifier = text(stored);
    QVERIFY2(QRegularExpression("^[0-9a-f]{112}$").match(verifier).hasMatch(),
             qPrintable(verifier));

    const Json body = server_->requestsTo("/auth/v1/signup").constFirst().json;
    QCOMPARE(text(body["email"]), QString(testEmail));
    QCOMPARE(text(body["password"]), QStringLiteral("secret-1"));
    QCOMPARE(text(body["code_challenge"]), s256(verifier));
    QCOMPARE(text(body["code_challenge_method"]), QStringLiteral("s256"));
    // A sign-up that still needs confirmation leaves the client signed out.
    QVERIFY(!auth().currentSession());

    // A second sign-up must replace the stored verifier with a new one.
    AwaitResult<AuthResponse> again;
    auth().signUp(testEmail, "secret-1", this, again.callback());
    QVERIFY(again.wait());
    QVERIFY(text(storedVerifier(*server_)) != verifier);  // fresh randomness every time
}

// A reset request must carry a redirect into the app and a challenge tied to a stored recovery
// verifier.
void SupabaseAuthTest::passwordResetCarriesRedirectAndRecoveryVerifier() {
    server_->on("POST", "/auth/v1/recover", 200, Json::object());
    AwaitResult<Done> reset;
    auth().resetPasswordForEmail(testEmail, this, reset.callback());
    QVERIFY(reset.wait());
    QVERIFY(reset.ok());

    const RecordedRequest request = server_->requestsTo("/auth/v1/recover").constFirst();
    // The redirect is compared fully decoded, so escaping in the query string does not matter.
    QCOMPARE(request.query.queryItemValue("redirect_to", QUrl::FullyDecoded),
             QStringLiteral("zenmark://reset-password"));
    const QString stored = text(storedVerifier(*server_));
    // The recovery verifier is stored with a '/recovery' suffix marking its flow, but the
    // challenge covers the verifier alone, so chopped(9) strips those 9 characters before hashing.
    QVERIFY(stored.endsWith("/recovery"));
    QCOMPARE(text(request.json["code_challenge"]), s256(stored.chopped(9)));
    QCOMPARE(text(request.json["email"]), QString(testEmail));
}

void SupabaseAuthTest::signInPersistsTheSessionAndStartUpRestoresIt() {
    QFile::remove(openPreferenceStore()->fileName());  // the file is born with the session
    // The answer has no expires_at: the client computes it from expires_in.
    Json answer = makeSessionJson(0, "refresh-1");
    answer.erase("expires_at");
    answerTokenRequests(answer);

    AwaitResult<AuthResponse> signIn;
    auth().signInWithPassword(testEmail, "secret-1", this, signIn.callback());
    QVERIFY(signIn.wait());
    QVERIFY(signIn.ok());
    QVERIFY(signIn.value().session);
    QCOMPARE(signIn.value().session->userId(), QString(testUserId));

    const RecordedRequest request = server_->requestsTo(tokenPath).constFirst();
    // grant_type=password is what tells a sign-in apart from a refresh on the same path.
    QCOMPARE(request.query.queryItemValue("grant_type"), QStringLiteral("password"));
    QCOMPARE(text(request.json["email"]), QString(testEmail));

    // Keys are compared in order, so the stored session must keep this exact layout, with the
    // computed expires_at placed after expires_in.
    const Json stored = storedSession(*server_);
    QStringList keys;
    for (const auto& [key, value] : stored.items()) keys.append(QString::fromStdString(key));
    QCOMPARE(keys, (QStringList{"access_token", "token_type", "expires_in", "expires_at",
                                "refresh_token", "user"}));
    // Allows 5 seconds of slack between the client's clock read and the test's: expires_at must
    // come out at about now plus 3600, the answer's lifetime added to the current time.
    QVERIFY(qAbs(stored["expires_at"].get<qint64>() - secondsFromNow(3600)) <= 5);
    QCOMPARE_JSON(stored["user"], makeUser());
    // The preference file must be readable and writable only by its owner: every group and other
    // bit is masked and must come out zero.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    QCOMPARE(QFile::permissions(openPreferenceStore()->fileName()) & others, QFile::Permissions());

    // A new client (the next launch) starts with that session and tells a new listener.
    installClientFor(*server_);
    QVERIFY(auth().currentSession());
    QCOMPARE(auth().currentSession()->accessToken(), text(answer["access_token"]));
    QCOMPARE(text(auth().currentUser()["id"]), QString(testUserId));
    EventLog log;
    auth().subscribe(this, log.listener());
    // The initial event is queued rather than sent inside subscribe, so the test polls for it.
    QTRY_COMPARE(log.events.size(), 1);
    QCOMPARE(log.events.first(), AuthEvent::InitialSession);
    QCOMPARE(log.sessions.first()->refreshToken(), QStringLiteral("refresh-1"));
    QCOMPARE(server_->countTo(tokenPath), 1);  // a fresh token needs no refresh
}

void SupabaseAuthTest::expiredTokenIsRefreshedOnceBeforeRequests() {
    // The stored access token expired 10 seconds ago, so the new client must refresh before any
    // authorized request goes out.
    restartWithStoredSession(
        makeSessionJson(secondsFromNow(-10), "refresh-old", testUserId, "old"));
    const Json fresh = makeSessionJson(secondsFromNow(3600), "refresh-new", testUserId, "new");
    answerTokenRequests(fresh);
    QString storedWhenUsed;
    // Replaces the default rpc answer with one that reads the store at the moment the call
    // arrives, proving the new session was persisted before it was used.
    server_->on("POST", rpcPath, [&](const RecordedRequest&) {
        storedWhenUsed = text(storedSession(*server_)["refresh_token"]);
        return FakeAnswer::json(200, true);
    });
    EventLog log;
    auth().subscribe(this, log.listener());

    AwaitResult<Json> first;
    AwaitResult<Json> second;
    // Both calls are queued back to back, before either can see a refresh finish, so they both
    // start from the same expired token.
    supabase().rpc(rpcName, Json{{"uid", testUserId}}, this, first.callback());
    supabase().rpc(rpcName, Json{{"uid", testUserId}}, this, second.callback());
    QVERIFY(first.wait() && second.wait());
    QVERIFY(first.ok() && second.ok());

    const QList<RecordedRequest> refreshes = server_->requestsTo(tokenPath);
    QCOMPARE(refreshes.size(), 1);  // both requests waited for the same refresh
    QCOMPARE(refreshes.first().query.queryItemValue("grant_type"), QStringLiteral("refresh_token"));
    QCOMPARE_JSON(refreshes.first().json, (Json{{"refresh_token", "refresh-old"}}));
    // Each rpc call, not just the first, must carry the new access token.
    for (const RecordedRequest& call : server_->requestsTo(rpcPath))
        QCOMPARE(call.header("Authorization"), bearerOf(fresh));
    QCOMPARE(storedWhenUsed, QStringLiteral("refresh-new"));  // persisted before use
    QCOMPARE(auth().currentSession()->refreshToken(), QStringLiteral("refresh-new"));
    QTRY_VERIFY(log.events.contains(AuthEvent::TokenRefreshed));
}

// secondsLeft sets the stored expiry relative to now; requestSent says whether the rpc still goes
// out after the refresh fails.
void SupabaseAuthTest::failedRefresh_data() {
    QTest::addColumn<qint64>("secondsLeft");
    QTest::addColumn<bool>("requestSent");

    // Already expired: with the refresh turned down there is no usable token, so the rpc fails
    // with the refresh error and is never sent.
    QTest::newRow("expired: fails unsent") << qint64(-30) << false;
    // With 60 seconds left a refresh is attempted, but after it fails the old token is still
    // valid, so the rpc goes out with it.
    QTest::newRow("about to expire: the old token still serves") << qint64(60) << true;
}

// Whichever row runs, a failed refresh is tried once and never costs the user the session.
void SupabaseAuthTest::failedRefresh() {
    QFETCH(qint64, secondsLeft);
    QFETCH(bool, requestSent);

    const Json session = makeSessionJson(secondsFromNow(secondsLeft), "refresh-dead");
    restartWithStoredSession(session);
    server_->on("POST", tokenPath, 400,
                Json{{"code", "refresh_token_not_found"},
                     {"message", "Invalid Refresh Token: Refresh Token Not Found"}});

    AwaitResult<Json> call;
    supabase().rpc(rpcName, Json{{"uid", testUserId}}, this, call.callback());
    QVERIFY(call.wait());

    // Exactly one refresh attempt in both rows.
    QCOMPARE(server_->countTo(tokenPath), 1);
    QCOMPARE(server_->countTo(rpcPath), requestSent ? 1 : 0);
    QCOMPARE(call.ok(), requestSent);
    if (requestSent) {
        QCOMPARE(server_->requestsTo(rpcPath).first().header("Authorization"), bearerOf(session));
    } else {
        QCOMPARE(call.error().message,
                 QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
        QCOMPARE(call.error().status, 400);
    }
    // A turned-down refresh neither clears nor rewrites the session, in memory or in the store.
    QCOMPARE_JSON(storedSession(*server_), session);  // the stored session stays
    QVERIFY(auth().currentSession());
}

// A revoked token (400) and rate limiting (429) must both start the back-off.
void SupabaseAuthTest::turnedDownRefreshIsNotRetriedAtOnce_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("revoked token") << 400 << "refresh_token_not_found";
    QTest::newRow("rate limited") << 429 << "over_request_rate_limit";
}

// Neither the ticker nor the requests that follow send the same doomed refresh again until
// the back-off has passed; the stored session stays.
void SupabaseAuthTest::turnedDownRefreshIsNotRetriedAtOnce() {
    QFETCH(int, status);
    QFETCH(QString, code);

    const Json session = makeSessionJson(secondsFromNow(-10), "refresh-revoked");
    // The session and the turned-down answer are in place before the client is installed, because
    // its first refresh can go out as soon as the client starts.
    storeSession(*server_, session);
    server_->on("POST", tokenPath, status,
                Json{{"code", toStdString(code)}, {"message", "Refresh turned down"}});
    // A 40ms tick with a 1500ms retry delay puts many ticks inside one back-off window.
    installClientFor(*server_, [](SupabaseSettings& settings) {
        settings.autoRefresh = true;
        settings.autoRefreshInterval = 40ms;
        settings.refreshRetryDelay = 1500ms;
    });
    QVERIFY(server_->waitForRequestsTo(tokenPath, 1));

    // Each call during the back-off fails at once with the status and code of the turned-down
    // refresh, sending neither a refresh nor the rpc.
    for (int i = 0; i < 2; ++i) {
        AwaitResult<Json> call;
        supabase().rpc(rpcName, Json{{"uid", testUserId}}, this, call.callback());
        QVERIFY(call.wait());
        QVERIFY(!call.ok());
        QCOMPARE(call.error().status, status);
        QCOMPARE(call.error().code, code);
    }
    QTest::qWait(300);  // several ticks
    // 300ms at 40ms per tick is about seven ticks, still well inside the 1500ms delay, yet the
    // token path saw only the first request.
    QCOMPARE(server_->countTo(tokenPath), 1);
    QCOMPARE(server_->countTo(rpcPath), 0);
    QCOMPARE_JSON(storedSession(*server_), session);
    QVERIFY(auth().currentSession());

    QVERIFY(server_->waitForRequestsTo(tokenPath, 2, 4000));  // once the back-off is over
}

void SupabaseAuthTest::tickerRefreshesBeforeExpiry() {
    // With 100 seconds left the ticker must refresh; the refreshed session has 3600 seconds, which
    // must not trigger another.
    storeSession(*server_, makeSessionJson(secondsFromNow(100), "refresh-soon"));
    answerTokenRequests(makeSessionJson(secondsFromNow(3600), "refresh-later"));
    installClientFor(*server_, [](SupabaseSettings& settings) {
        settings.autoRefresh = true;
        settings.autoRefreshInterval = 50ms;
    });
    QVERIFY(server_->waitForRequestsTo(tokenPath, 1));
    // The refreshed session is adopted asynchronously, so the test polls until it shows up.
    QTRY_COMPARE(auth().currentSession()->refreshToken(), QStringLiteral("refresh-later"));
    QTest::qWait(200);  // an hour left now: no further refresh on later ticks
    QCOMPARE(server_->countTo(tokenPath), 1);
}

void SupabaseAuthTest::newListenerGetsTheLatestState() {
    // Deleting closedPage before any event is delivered must drop its subscription, so dead never
    // hears anything.
    auto* closedPage = new QObject;
    EventLog early;
    EventLog dead;
    auth().subscribe(this, early.listener());
    auth().subscribe(closedPage, dead.listener());
    delete closedPage;

    answerTokenRequests(makeSessionJson(secondsFromNow(3600), "refresh-1"));
    AwaitResult<AuthResponse> signIn;
    auth().signInWithPassword(testEmail, "secret-1", this, signIn.callback());
    QVERIFY(signIn.wait());

    // The store was cleared in init, so the first event is InitialSession with no session,
    // followed by SignedIn.
    QCOMPARE(early.events, (QList<AuthEvent>{AuthEvent::InitialSession, AuthEvent::SignedIn}));
    QVERIFY(!early.sessions.first());
    QCOMPARE(early.sessions.last()->refreshToken(), QStringLiteral("refresh-1"));

    EventLog late;  // the login page subscribes after the sign-in went through
    const int lateId = auth().subscribe(this, late.listener());
    QVERIFY(late.events.isEmpty());  // delivered on the event loop, not inside subscribe
    // A late listener is replayed only the latest event, SignedIn with its session, not the whole
    // history.
    QTRY_COMPARE(late.events, QList<AuthEvent>{AuthEvent::SignedIn});
    QVERIFY(late.sessions.first());

    server_->on("POST", "/auth/v1/logout", FakeAnswer::noContent());
    // Unsubscribing before sign-out means late keeps its single entry.
    auth().unsubscribe(lateId);
    AwaitResult<Done> signOut;
    auth().signOut(this, signOut.callback());
    QVERIFY(signOut.wait());
    QCOMPARE(early.events.last(), AuthEvent::SignedOut);
    // SignedOut is reported with no session.
    QVERIFY(!early.sessions.last());
    QCOMPARE(late.events.size(), 1);
    QVERIFY(dead.events.isEmpty());
}

// A page that has left the stack but whose deletion is still queued (a login page replaced in
// the same turn) must not navigate or count a sign-in again.
void SupabaseAuthTest::closedPageHearsNoMoreEvents() {
    QObject replacedAtOnce;
    QObject leavingLater;
    EventLog beforeReplay;
    EventLog afterReplay;
    auth().subscribe(&replacedAtOnce, beforeReplay.listener());
    auth().subscribe(&leavingLater, afterReplay.listener());
    // replacedAtOnce is closed before the event loop runs, so even its queued initial replay must
    // not reach it.
    markContextClosed(&replacedAtOnce);
    // leavingLater receives its replay first and is closed only afterwards, so it must miss the
    // SignedIn that follows.
    QTRY_COMPARE(afterReplay.events.size(), 1);
    markContextClosed(&leavingLater);

    answerTokenRequests(makeSessionJson(secondsFromNow(3600), "refresh-1"));
    AwaitResult<AuthResponse> signIn;
    auth().signInWithPassword(testEmail, "secret-1", this, signIn.callback());
    QVERIFY(signIn.wait());
    // Gives any queued deliveries time to run before the logs are checked.
    QTest::qWait(20);

    QVERIFY(beforeReplay.events.isEmpty());
    QCOMPARE(afterReplay.events, QList<AuthEvent>{AuthEvent::InitialSession});
}

void SupabaseAuthTest::verifyCodeSignsInOrStartsRecovery() {
    answerTokenRequests(makeSessionJson(secondsFromNow(3600), "unused"));
    server_->on("POST", "/auth/v1/verify", 200, makeSessionJson(secondsFromNow(3600), "refresh-v"));
    EventLog log;
    auth().subscribe(this, log.listener());

    AwaitResult<AuthResponse> signup;
    auth().verifyOtp(testEmail, "123456", OtpType::Signup, this, signup.callback());
    QVERIFY(signup.wait());
    QVERIFY(signup.value().session);
    // The verify body must match exactly, including the empty gotrue_meta_security object.
    QCOMPARE_JSON(server_->requests().last().json,
                  (Json{{"type", "signup"},
                        {"email", testEmail},
                        {"token", "123456"},
                        {"gotrue_meta_security", Json::object()}}));

    AwaitResult<AuthResponse> recovery;
    auth().verifyOtp(testEmail, "654321", OtpType::Recovery, this, recovery.callback());
    QVERIFY(recovery.wait());
    QCOMPARE(text(server_->requests().last().json["type"]), QStringLiteral("recovery"));
    // A signup code signs in, while a recovery code reports PasswordRecovery instead of SignedIn.
    QCOMPARE(log.events, (QList<AuthEvent>{AuthEvent::InitialSession, AuthEvent::SignedIn,
                                           AuthEvent::PasswordRecovery}));
}

void SupabaseAuthTest::authErrorsCarryTheServersMessage() {
    // Auth errors come in more than one shape; this one carries code and message.
    server_->on("POST", "/auth/v1/verify", 403,
                Json{{"code", "otp_expired"}, {"message", "Token has expired or is invalid"}});
    AwaitResult<AuthResponse> verify;
    auth().verifyOtp(testEmail, "000000", OtpType::Signup, this, verify.callback());
    QVERIFY(verify.wait());
    QCOMPARE(verify.error().message, QStringLiteral("Token has expired or is invalid"));
    QCOMPARE(verify.error().status, 403);

    // The OAuth-style shape keeps its text in error_description, which must become the message.
    server_->on(
        "POST", tokenPath, 400,
        Json{{"error", "invalid_grant"}, {"error_description", "Invalid login credentials"}});
    AwaitResult<AuthResponse> signIn;
    auth().signInWithPassword(testEmail, "wrong", this, signIn.callback());
    QVERIFY(signIn.wait());
    QCOMPARE(signIn.error().message, QStringLiteral("Invalid login credentials"));
    // A failed sign-in leaves the client signed out.
    QVERIFY(!auth().currentSession());
}

void SupabaseAuthTest::updatePasswordReplacesTheUser() {
    AwaitResult<AuthResponse> signedOut;
    // With no session the call fails locally with a fixed message and sends nothing.
    auth().updatePassword("new-secret", this, signedOut.callback());
    QVERIFY(signedOut.wait());
    QCOMPARE(signedOut.error().message, QStringLiteral("Auth session missing!"));
    QVERIFY(server_->requests().isEmpty());

    const Json session = makeSessionJson(secondsFromNow(3600), "refresh-1");
    restartWithStoredSession(session);
    Json updated = makeUser();
    // A changed field makes the updated user distinguishable from the one already in the stored
    // session.
    updated["updated_at"] = "2026-02-01T10:00:00Z";
    server_->on("PUT", "/auth/v1/user", 200, updated);
    EventLog log;
    auth().subscribe(this, log.listener());

    AwaitResult<AuthResponse> update;
    auth().updatePassword("new-secret", this, update.callback());
    QVERIFY(update.wait());
    QCOMPARE_JSON(update.value().user, updated);
    const RecordedRequest request = server_->requestsTo("/auth/v1/user").constFirst();
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.header("Authorization"), bearerOf(session));
    // The body carries only the new password.
    QCOMPARE_JSON(request.json, (Json{{"password", "new-secret"}}));
    // The new user replaces the old one both in memory and inside the stored session.
    QCOMPARE_JSON(auth().currentUser(), updated);
    QCOMPARE_JSON(storedSession(*server_)["user"], updated);
    QCOMPARE(log.events.last(), AuthEvent::UserUpdated);
}

// 401, 403 and 404 still count as signed out locally, while 500 leaves the session, the store and
// the verifier in place.
void SupabaseAuthTest::signOut_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("signedOut");

    QTest::newRow("204") << 204 << true;
    QTest::newRow("401 session already gone") << 401 << true;
    QTest::newRow("403") << 403 << true;
    QTest::newRow("404") << 404 << true;
    QTest::newRow("500 keeps the session") << 500 << false;
}

void SupabaseAuthTest::signOut() {
    QFETCH(int, status);
    QFETCH(bool, signedOut);

    const Json session = makeSessionJson(secondsFromNow(3600), "refresh-1");
    restartWithStoredSession(session);
    server_->on("POST", "/auth/v1/recover", 200, Json::object());
    AwaitResult<Done> reset;  // leaves a verifier behind
    auth().resetPasswordForEmail(testEmail, this, reset.callback());
    QVERIFY(reset.wait());
    // 204 answers with no body; every other status gets an error body.
    server_->on("POST", "/auth/v1/logout",
                status == 204 ? FakeAnswer::noContent()
                              : FakeAnswer::json(status, Json{{"code", "x"}, {"message", "nope"}}));
    EventLog log;
    auth().subscribe(this, log.listener());
    // Waiting for the initial replay makes sure the last event checked afterwards comes from
    // signOut; in the 500 row it stays InitialSession.
    QTRY_COMPARE(log.events.size(), 1);

    AwaitResult<Done> signOut;
    auth().signOut(this, signOut.callback());
    QVERIFY(signOut.wait());

    const RecordedRequest request = server_->requestsTo("/auth/v1/logout").constFirst();
    QCOMPARE(request.query.queryItemValue("scope"), QStringLiteral("local"));
    QCOMPARE(request.header("Authorization"), bearerOf(session));
    QCOMPARE(signOut.ok(), signedOut);
    QCOMPARE(!auth().currentSession(), signedOut);
    // A successful sign-out clears both the stored session and the leftover recovery verifier; a
    // failed one keeps both.
    QCOMPARE(storedSession(*server_).is_null(), signedOut);
    QCOMPARE(storedVerifier(*server_).is_null(), signedOut);
    QCOMPARE(log.events.last() == AuthEvent::SignedOut, signedOut);
}

QTEST_GUILESS_MAIN(SupabaseAuthTest)
#include "supabase_auth_test.moc"
