/*
 * Tests how the Supabase client builds requests and reads answers for database RPCs and edge
 * functions, against an in-process fake server reached over real HTTP. Each test gets a cleared
 * preference store and a new server with a client installed for it; tests that need other settings
 * install a second client through a settings hook. rpcAndWait turns the asynchronous rpc call into
 * a blocking result, and the server's recorded requests let tests check headers and bodies
 * afterwards. Failures are Result errors whose status is the HTTP status, or 0 when no complete
 * HTTP answer arrived.
 */
#include "backend/supabase_client.h"
#include "support/await_result.h"
#include "support/fake_supabase_server.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QTcpServer>
#include <QTest>

#include <chrono>

using namespace zenmark;
using namespace zenmark::testing;
using namespace std::chrono_literals;

// Registers Json with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(zenmark::Json)

// RPCs and functions over real HTTP against the in-process fake server.
class SupabaseClientTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void signedOutRequestsCarryTheAnonKeyAsBearer();
    void signedInRequestsCarryTheAccessToken();
    void rpcAnswersKeepKeyOrderAndNumberKinds();
    void emptyAnswerIsNull();
    void nonSuccessFailsWithTheServersMessage_data();
    void nonSuccessFailsWithTheServersMessage();
    void incompleteSuccessIsATransportFailure_data();
    void incompleteSuccessIsATransportFailure();
    void transportFailureCarriesQtsMessage();
    void functionOutside2xxFailsEvenWithJsonBody();
    void functionAnswerIsJsonOnlyWhenItSaysSo();
    void callbackOfADeadContextIsNotCalled();
    void stalledRequestTimesOut();

  private:
    // Blocks until the rpc callback runs; a wait that ends without it becomes an Error reading "no
    // answer" instead of an empty result.
    Result<Json> rpcAndWait(const QString& name, const Json& params = Json::object());

    std::unique_ptr<FakeSupabaseServer> server_;
};

void SupabaseClientTest::init() {
    clearPreferenceStore();
    server_ = std::make_unique<FakeSupabaseServer>();
    installClientFor(*server_);
}

void SupabaseClientTest::cleanup() {
    installSupabase(nullptr);
    server_.reset();
}

Result<Json> SupabaseClientTest::rpcAndWait(const QString& name, const Json& params) {
    AwaitResult<Json> answer;
    supabase().rpc(name, params, this, answer.callback());
    if (!answer.wait()) return Error{"no answer"};
    return answer.result();
}

void SupabaseClientTest::signedOutRequestsCarryTheAnonKeyAsBearer() {
    // Passing nullptr as params checks that a null value is still sent as an empty object.
    server_->on("POST", "/rest/v1/rpc/fetch_yc", 200, Json::object());
    QVERIFY(rpcAndWait("fetch_yc", nullptr).ok());

    const RecordedRequest request = server_->requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    // Signed out, the anon key serves both as the apikey and as the bearer token.
    QCOMPARE(request.header("apikey"), testAnonKey().toUtf8());
    QCOMPARE(request.header("Authorization"), "Bearer " + testAnonKey().toUtf8());
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(request.header("X-Client-Info").startsWith("zenmark/"));
    QVERIFY(!request.hasHeader("X-Supabase-Api-Version"));  // auth requests only
    QCOMPARE_JSON(request.json, Json::object());            // null params still send {}

    // The test waits for the request to reach the server rather than for the callback, since only
    // its headers are checked.
    AwaitResult<Done> resend;
    supabase().auth().resendSignupCode(testEmail, this, resend.callback());
    QVERIFY(server_->waitForRequestsTo("/auth/v1/resend", 1));
    const RecordedRequest auth = server_->requestsTo("/auth/v1/resend").constFirst();
    // Auth requests carry the API version header that rest requests leave out.
    QCOMPARE(auth.header("X-Supabase-Api-Version"), QByteArray("2024-01-01"));
    QCOMPARE(auth.header("Authorization"), "Bearer " + testAnonKey().toUtf8());
}

void SupabaseClientTest::signedInRequestsCarryTheAccessToken() {
    const Json session = makeSessionJson(secondsFromNow(3600), "refresh-1");
    storeSession(*server_, session);
    installClientFor(*server_);  // restores the stored session
    server_->on("POST", "/rest/v1/rpc/check_x_real", 200, Json(true));
    server_->on("POST", "/functions/v1/update_source", 200, Json::object());

    QVERIFY(rpcAndWait("check_x_real", Json{{"uid", testUserId}}).ok());
    AwaitResult<Json> function;
    supabase().invoke("update_source", Json{{"uid", testUserId}}, this, function.callback());
    QVERIFY(function.wait());

    const QByteArray bearer = "Bearer " + QByteArray::fromStdString(session["access_token"]);
    // Every recorded request, rpc and function alike, uses the user's access token as bearer while
    // apikey stays the anon key.
    for (const RecordedRequest& request : server_->requests()) {
        QCOMPARE(request.header("Authorization"), bearer);
        QCOMPARE(request.header("apikey"), testAnonKey().toUtf8());
    }
    const RecordedRequest call = server_->requestsTo("/functions/v1/update_source").constFirst();
    QCOMPARE(call.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE_JSON(call.json, (Json{{"uid", testUserId}}));
}

void SupabaseClientTest::rpcAnswersKeepKeyOrderAndNumberKinds() {
    // zeta comes before alpha, 2.0 is written as a float and the integer needs more than 32 bits,
    // so an answer that sorted keys, turned 2.0 into 2 or narrowed the integer would not dump back
    // to the same bytes.
    const QByteArray body = R"({"zeta":245019660101,"alpha":2.0,"mid":[3,"x"]})";
    server_->on("POST", "/rest/v1/rpc/get_student_data",
                FakeAnswer::raw(200, body, "application/json; charset=utf-8"));

    const Result<Json> answer = rpcAndWait("get_student_data", Json{{"htno_input", 245019660101}});
    QVERIFY(answer.ok());
    QCOMPARE(QString::fromStdString(answer.value().dump()), QString::fromLatin1(body));
    QVERIFY(answer.value()["zeta"].is_number_integer());
    QVERIFY(answer.value()["alpha"].is_number_float());
}

void SupabaseClientTest::emptyAnswerIsNull() {
    // A 204 with no body is a success whose value is JSON null.
    server_->on("POST", "/rest/v1/rpc/insert_missing_htno", FakeAnswer::noContent());
    const Result<Json> answer = rpcAndWait("insert_missing_htno");
    QVERIFY(answer.ok());
    QVERIFY(answer.value().is_null());
}

// Each row sets a failing reply and the message and code the client must extract from it; code is
// empty when none can be found.
void SupabaseClientTest::nonSuccessFailsWithTheServersMessage_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("codeHeader");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("code");

    const QByteArray json = "application/json";
    // PostgREST errors put the text in message and the code in code.
    QTest::newRow("PostgREST")
        << 400
        << QByteArray(
               R"({"code":"P0001","message":"Hall ticket not found","details":null,"hint":null})")
        << json << QByteArray() << "Hall ticket not found"
        << "P0001";
    // Here the header and the body give the same code, and the body's message is used.
    QTest::newRow("auth 2024-01-01")
        << 422 << QByteArray(R"({"code":"weak_password","message":"Password is too weak"})") << json
        << QByteArray("weak_password") << "Password is too weak"
        << "weak_password";
    // The older auth shape has a numeric code equal to the status, so the string error_code and
    // the msg field must be used instead.
    QTest::newRow("auth legacy: the numeric code is the status")
        << 400
        << QByteArray(
               R"({"code":400,"error_code":"validation_failed","msg":"Signup requires a valid password"})")
        << json << QByteArray() << "Signup requires a valid password"
        << "validation_failed";
    // OAuth-style errors: error becomes the code and error_description the message.
    QTest::newRow("auth OAuth-style")
        << 400
        << QByteArray(
               R"({"error":"invalid_grant","error_description":"Invalid login credentials"})")
        << json << QByteArray() << "Invalid login credentials"
        << "invalid_grant";
    // With no code in the body, the x-sb-error-code header supplies it.
    QTest::newRow("code only in the header")
        << 429 << QByteArray(R"({"message":"Too many requests"})") << json
        << QByteArray("over_request_rate_limit") << "Too many requests"
        << "over_request_rate_limit";
    // Plain text becomes the message with its trailing newline trimmed.
    QTest::newRow("plain text") << 502 << QByteArray("upstream went away\n")
                                << QByteArray("text/plain") << QByteArray() << "upstream went away"
                                << "";
    // From an HTML page the title text is used, not the markup.
    QTest::newRow("a proxy's HTML page")
        << 502
        << QByteArray(
               "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n"
               "<center><h1>502 Bad Gateway</h1></center>\r\n<hr><center>nginx</center>\r\n"
               "</body>\r\n</html>\r\n")
        << QByteArray("text/html") << QByteArray() << "502 Bad Gateway"
        << "";
    // 400 characters are cut to 159 plus an ellipsis, 160 characters in all.
    QTest::newRow("a long text is cut") << 500 << QByteArray(400, 'x') << QByteArray("text/plain")
                                        << QByteArray() << QString(159, 'x') + QChar(0x2026) << "";
    // With no body the message falls back to the reason phrase of the status, here the one for
    // 503.
    QTest::newRow("no body") << 503 << QByteArray() << QByteArray() << QByteArray()
                             << "Service Unavailable"
                             << "";
}

void SupabaseClientTest::nonSuccessFailsWithTheServersMessage() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, codeHeader);
    QFETCH(QString, message);
    QFETCH(QString, code);

    FakeAnswer reply = FakeAnswer::raw(status, body, contentType);
    // The code header is added only for rows that supply one.
    if (!codeHeader.isEmpty()) reply.headers.append({"x-sb-error-code", codeHeader});
    server_->on("POST", "/rest/v1/rpc/check_htno_exists", reply);
    const Result<Json> answer = rpcAndWait("check_htno_exists");
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error().message, message);
    QCOMPARE(answer.error().status, status);
    QCOMPARE(answer.error().code, code);
}

void SupabaseClientTest::incompleteSuccessIsATransportFailure_data() {
    QTest::addColumn<bool>("cutOff");  // else the answer stalls after its first bytes
    QTest::newRow("connection cut off mid-body") << true;
    QTest::newRow("body stalls mid-way") << false;
}

// A 2xx status line is no success until its whole body has arrived: a sign-in cut off after
// its headers must not "succeed" with no session.
void SupabaseClientTest::incompleteSuccessIsATransportFailure() {
    QFETCH(bool, cutOff);
    // A 300ms transfer timeout makes the stalled variant fail quickly instead of after the 30
    // second default.
    installClientFor(*server_,
                     [](SupabaseSettings& settings) { settings.transferTimeout = 300ms; });
    const Json session = makeSessionJson(secondsFromNow(3600), "refresh-1");
    server_->on(
        "POST", "/auth/v1/token",
        cutOff ? FakeAnswer::cutOff(200, session, 10) : FakeAnswer::stalled(200, session, 10));

    AwaitResult<AuthResponse> signIn;
    supabase().auth().signInWithPassword(testEmail, "secret-1", this, signIn.callback());
    QVERIFY(signIn.wait(3000));
    QVERIFY(!signIn.ok());
    // Status 0 marks a transport failure: a 200 status line whose body never completes does not
    // count as an HTTP answer.
    QCOMPARE(signIn.error().status, 0);
    QVERIFY(!supabase().auth().currentSession());
    // Nothing from the partial body may reach the store.
    QVERIFY(storedSession(*server_).is_null());

    // The same rule holds for rpc answers, not only for auth.
    server_->on("POST", "/rest/v1/rpc/fetch_yc",
                cutOff ? FakeAnswer::cutOff(200, Json::array({1, 2, 3}), 3)
                       : FakeAnswer::stalled(200, Json::array({1, 2, 3}), 3));
    const Result<Json> answer = rpcAndWait("fetch_yc");
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error().status, 0);
}

void SupabaseClientTest::transportFailureCarriesQtsMessage() {
    QTcpServer probe;  // a port that is free once the probe closes: nothing listens there
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    // Closing the probe frees the port, so the connection attempt is refused.
    probe.close();
    installClientFor(*server_, [port](SupabaseSettings& settings) {
        settings.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    });

    const Result<Json> answer = rpcAndWait("fetch_yc");
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error().status, 0);
    // The message is Qt's own network error text, so only the word refused is checked, without
    // regard to case.
    QVERIFY2(answer.error().message.contains("refused", Qt::CaseInsensitive),
             qPrintable(answer.error().message));
}

void SupabaseClientTest::functionOutside2xxFailsEvenWithJsonBody() {
    // A 400 fails even though its JSON body looks like a success.
    server_->on("POST", "/functions/v1/update_source", 400, Json{{"ok", true}});
    AwaitResult<Json> answer;
    supabase().invoke("update_source", Json{{"uid", testUserId}}, this, answer.callback());
    QVERIFY(answer.wait());
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error().status, 400);

    // The message field of a 500 body becomes the error message.
    server_->on("POST", "/functions/v1/update_source", 500, Json{{"message", "source offline"}});
    AwaitResult<Json> failed;
    supabase().invoke("update_source", Json{{"uid", testUserId}}, this, failed.callback());
    QVERIFY(failed.wait());
    QCOMPARE(failed.error().message, QStringLiteral("source offline"));
}

void SupabaseClientTest::functionAnswerIsJsonOnlyWhenItSaysSo() {
    // Returns an Error reading "no answer" when the callback does not arrive in time.
    const auto invokeAndWait = [this] {
        AwaitResult<Json> answer;
        supabase().invoke("update_source", Json{{"uid", testUserId}}, this, answer.callback());
        return answer.wait() ? answer.result() : Result<Json>(Error{"no answer"});
    };
    // The JSON content type is recognised regardless of case and with a charset parameter.
    server_->on("POST", "/functions/v1/update_source",
                FakeAnswer::raw(200, R"({"updated":3})", "Application/JSON; charset=utf-8"));
    QCOMPARE_JSON(invokeAndWait().value(), (Json{{"updated", 3}}));

    // A text/plain body is returned as a JSON string holding the raw text, not parsed.
    server_->on("POST", "/functions/v1/update_source",
                FakeAnswer::raw(200, R"({"updated":3})", "text/plain"));
    QCOMPARE_JSON(invokeAndWait().value(), Json(R"({"updated":3})"));

    // No content gives null.
    server_->on("POST", "/functions/v1/update_source", FakeAnswer::noContent());
    QVERIFY(invokeAndWait().value().is_null());
}

void SupabaseClientTest::callbackOfADeadContextIsNotCalled() {
    server_->on("POST", "/rest/v1/rpc/fetch_yd", 200, Json::object());
    auto* page = new QObject;
    AwaitResult<Json> forDeadPage;
    AwaitResult<Json> forLivePage;
    // The page is deleted after both calls are issued but before any answer can arrive.
    supabase().rpc("fetch_yd", nullptr, page, forDeadPage.callback());
    supabase().rpc("fetch_yd", nullptr, this, forLivePage.callback());
    delete page;

    QVERIFY(forLivePage.wait());
    // Gives the dead page's answer time to arrive, so its callback would have run by now if it
    // were going to.
    QTest::qWait(50);
    QCOMPARE(server_->countTo("/rest/v1/rpc/fetch_yd"), 2);  // the call itself still went out
    // calls() counts callback invocations: the dead page's callback never runs and the live one
    // runs exactly once.
    QCOMPARE(forDeadPage.calls(), 0);
    QCOMPARE(forLivePage.calls(), 1);
}

void SupabaseClientTest::stalledRequestTimesOut() {
    // Checks the default before the test shortens the timeout to 200ms for itself.
    QCOMPARE(SupabaseSettings{}.transferTimeout, 30'000ms);

    installClientFor(*server_,
                     [](SupabaseSettings& settings) { settings.transferTimeout = 200ms; });
    server_->on("POST", "/rest/v1/rpc/fetch_ycd", FakeAnswer::never());
    AwaitResult<Json> answer;
    supabase().rpc("fetch_ycd", nullptr, this, answer.callback());
    QVERIFY(!answer.wait(100));  // not before its time
    // 3000ms leaves ample room past the 200ms timeout.
    QVERIFY(answer.wait(3000));
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error().status, 0);
    // The message must mention the timeout, setting it apart from other transport failures that
    // also have status 0.
    QVERIFY2(answer.error().message.contains("timed out"), qPrintable(answer.error().message));
    QCOMPARE(server_->countTo("/rest/v1/rpc/fetch_ycd"), 1);  // not retried
}

QTEST_GUILESS_MAIN(SupabaseClientTest)
#include "supabase_client_test.moc"
