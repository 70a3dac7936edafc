// The client against a server that answers with hostile or broken bodies: every such answer
// is a failed call, none blocks the event loop, and none leaves a session behind.

#include "backend/supabase_client.h"
#include "backend/usage_reporter.h"
#include "support/await_result.h"
#include "support/fake_supabase_server.h"
#include "support/responsiveness_probe.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <limits>
#include <optional>

using namespace zenmark;
using namespace zenmark::testing;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(zenmark::testing::FakeAnswer)

namespace {

constexpr auto tokenPath = "/auth/v1/token";
constexpr qint64 longestPauseMs = 100;

QString rpcPath(const QString& name) {
    return QStringLiteral("/rest/v1/rpc/") + name;
}

// Calls an RPC and waits for its result while the probe watches the event loop. A busy
// machine can hold any process up for a moment, so the call is made twice and the shorter
// pause counts: work that blocks the window blocks it both times.
Result<Json> callAndWatch(const QString& rpc, qint64* longestGap, int timeoutMs = 10000) {
    std::optional<Result<Json>> last;
    *longestGap = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 2; ++attempt) {
        ResponsivenessProbe probe;
        AwaitResult<Json> call;
        supabase().rpc(rpc, Json::object(), nullptr, call.callback());
        if (!call.wait(timeoutMs)) return Error{QStringLiteral("no answer")};
        *longestGap = std::min(*longestGap, probe.longestGap());
        last = call.result();
    }
    return *last;
}

// A body of about `bytes` bytes that is a valid list of ranking rows.
QByteArray rankingListOf(qsizetype bytes) {
    const QByteArray row = R"({"htno":"245019733001","name":"A STUDENT","cgpa":"8.10"})";
    QByteArray body = "[";
    while (body.size() < bytes) {
        if (body.size() > 1) body += ',';
        body += row;
    }
    return body + ']';
}

}  // namespace

class HostileAnswersTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void deepJsonFailsEveryCallThatReadsIt_data();
    void deepJsonFailsEveryCallThatReadsIt();
    void manyKeysParseWithoutBlocking();
    void bodiesOverTheirCallsLimitFail_data();
    void bodiesOverTheirCallsLimitFail();
    void answersNobodyReadsAreNotParsed();
    void signInWithoutAUsableSessionFails_data();
    void signInWithoutAUsableSessionFails();
    void tricklingAnswersMeetTheWholeRequestDeadline_data();
    void tricklingAnswersMeetTheWholeRequestDeadline();
    void logoutThatTricklesFailsAndKeepsTheSession();

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
};

void HostileAnswersTest::init() {
    clearPreferenceStore();
    server_ = std::make_unique<FakeSupabaseServer>();
    installClientFor(*server_);
}

void HostileAnswersTest::cleanup() {
    installSupabase(nullptr);
    server_.reset();
}

// 100,000 levels (200 KB) used to run the stack out in the copies and prints after the parse.
void HostileAnswersTest::deepJsonFailsEveryCallThatReadsIt_data() {
    QTest::addColumn<QString>("rpc");
    for (const char* rpc : {"get_student_data", "get_active_banners", "collegeranking_y",
                            "fetch_enrollment_years", "get_developers_profile"})
        QTest::newRow(rpc) << QString::fromLatin1(rpc);
}

void HostileAnswersTest::deepJsonFailsEveryCallThatReadsIt() {
    QFETCH(QString, rpc);
    server_->on("POST", rpcPath(rpc), hostile::deeplyNested(100'000));
    qint64 gap = 0;
    const Result<Json> answer = callAndWatch(rpc, &gap);
    QVERIFY(!answer.ok());
    QVERIFY2(answer.error().message.contains("nested deeper than 64"),
             qPrintable(answer.error().message));
    QVERIFY2(gap < longestPauseMs, qPrintable(QString::number(gap)));

    // The limit is on nesting, not on the answer: 64 levels still read.
    server_->on("POST", rpcPath(rpc), hostile::deeplyNested(64));
    QVERIFY(callAndWatch(rpc, &gap).ok());
}

// An object of n keys used to cost n² key comparisons: 60,000 keys froze the window for
// seconds. Its keys keep their order and a repeated key its first place.
void HostileAnswersTest::manyKeysParseWithoutBlocking() {
    server_->on("POST", rpcPath("get_developers_profile"), hostile::manyKeys(60'000));
    qint64 gap = 0;
    const Result<Json> answer = callAndWatch("get_developers_profile", &gap);
    QVERIFY(answer.ok());
    QCOMPARE(answer.value().size(), size_t(60'000));
    QCOMPARE(answer.value().begin().key(), std::string("k0"));
    QCOMPARE(answer.value()["k59999"].get<int>(), 59'999);
    QVERIFY2(gap < longestPauseMs, qPrintable(QString::number(gap)));

    server_->on("POST", rpcPath("get_developers_profile"),
                FakeAnswer::raw(200, R"({"b":1,"a":2,"b":3})", "application/json"));
    const Result<Json> repeated = callAndWatch("get_developers_profile", &gap);
    QVERIFY(repeated.ok());
    QCOMPARE(QString::fromStdString(repeated.value().dump()), QStringLiteral(R"({"b":3,"a":2})"));
}

void HostileAnswersTest::bodiesOverTheirCallsLimitFail_data() {
    QTest::addColumn<QString>("rpc");
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<bool>("accepted");
    constexpr qsizetype mb = 1 << 20;
    QTest::newRow("student record of 2 MB") << "get_student_data" << 2 * mb << false;
    QTest::newRow("banners of 2 MB") << "get_active_banners" << 2 * mb << false;
    QTest::newRow("student ranking of 3 MB") << "studentranking_pycd" << 3 * mb << true;
    QTest::newRow("student ranking of 9 MB") << "studentranking_py" << 9 * mb << false;
}

void HostileAnswersTest::bodiesOverTheirCallsLimitFail() {
    QFETCH(QString, rpc);
    QFETCH(qsizetype, bytes);
    QFETCH(bool, accepted);
    server_->on("POST", rpcPath(rpc),
                FakeAnswer::raw(200, rankingListOf(bytes), "application/json"));
    qint64 gap = 0;
    const Result<Json> answer = callAndWatch(rpc, &gap);
    QCOMPARE(answer.ok(), accepted);
    if (!accepted)
        QVERIFY2(answer.error().message.startsWith("The answer is larger than"),
                 qPrintable(answer.error().message));
}

// The usage count's answer is never read: whatever its body, a 2xx is a success and costs no
// parse; a failure still fails.
void HostileAnswersTest::answersNobodyReadsAreNotParsed() {
    const QString path = rpcPath("increment_feature_usage");
    for (const FakeAnswer& answer : {hostile::deeplyNested(100'000), hostile::manyKeys(50'000),
                                     FakeAnswer::raw(200, "{not json", "application/json")}) {
        server_->on("POST", path, answer);
        AwaitResult<Done> logged;
        logFeatureUsage({true, "245019733001", testUserId}, "feature_x", nullptr,
                        logged.callback());
        QVERIFY(logged.wait());
        QVERIFY(logged.ok());
    }
    server_->on("POST", path, 500, Json{{"message", "down"}});
    AwaitResult<Done> failed;
    logFeatureUsage({true, "245019733001", testUserId}, "feature_x", nullptr, failed.callback());
    QVERIFY(failed.wait());
    QVERIFY(!failed.ok());
}

// A 2xx that opens no session is a failed sign-in: nothing stored, nobody told "signed in".
void HostileAnswersTest::signInWithoutAUsableSessionFails_data() {
    QTest::addColumn<FakeAnswer>("answer");
    const Json good = makeSessionJson(secondsFromNow(3600), "refresh-1");
    Json noRefresh = good;
    noRefresh.erase("refresh_token");
    QTest::newRow("empty object") << FakeAnswer::json(200, Json::object());
    QTest::newRow("null") << FakeAnswer::json(200, nullptr);
    QTest::newRow("user only") << FakeAnswer::json(200, Json{{"user", makeUser()}});
    QTest::newRow("no refresh token") << FakeAnswer::json(200, noRefresh);
    QByteArray deep = QByteArray::fromStdString(good.dump());
    deep.chop(1);
    deep += R"(,"extra":)" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + '}';
    QTest::newRow("deep member") << FakeAnswer::raw(200, deep, "application/json");
}

void HostileAnswersTest::signInWithoutAUsableSessionFails() {
    QFETCH(FakeAnswer, answer);
    server_->on("POST", tokenPath, answer);
    server_->on("POST", "/auth/v1/verify", answer);
    int signedIn = 0;
    supabase().auth().subscribe(this, [&signedIn](AuthEvent event, const auto&) {
        if (event == AuthEvent::SignedIn) ++signedIn;
    });

    AwaitResult<AuthResponse> signIn;
    supabase().auth().signInWithPassword(testEmail, "secret-1", this, signIn.callback());
    QVERIFY(signIn.wait());
    QVERIFY(!signIn.ok());
    AwaitResult<AuthResponse> verify;
    supabase().auth().verifyOtp(testEmail, "123456", OtpType::Signup, this, verify.callback());
    QVERIFY(verify.wait());
    QVERIFY(!verify.ok());

    QTest::qWait(20);
    QCOMPARE(signedIn, 0);
    QVERIFY(!supabase().auth().currentSession());
    QVERIFY(storedSession(*server_).is_null());
}

// The transfer timeout only catches silence; a byte every 40 ms must not keep a call open
// past the whole-request deadline.
void HostileAnswersTest::tricklingAnswersMeetTheWholeRequestDeadline_data() {
    QTest::addColumn<bool>("signIn");
    QTest::newRow("sign-in") << true;
    QTest::newRow("rpc") << false;
}

void HostileAnswersTest::tricklingAnswersMeetTheWholeRequestDeadline() {
    QFETCH(bool, signIn);
    installClientFor(*server_, [](SupabaseSettings& settings) {
        settings.requestDeadline = 600ms;
        settings.transferTimeout = 30s;
    });
    const FakeAnswer drip =
        FakeAnswer::trickling(200, makeSessionJson(secondsFromNow(3600), "refresh-1"), 40);
    server_->on("POST", tokenPath, drip);
    server_->on("POST", rpcPath("get_student_data"), drip);

    QElapsedTimer clock;
    clock.start();
    Error error;
    if (signIn) {
        AwaitResult<AuthResponse> call;
        supabase().auth().signInWithPassword(testEmail, "secret-1", this, call.callback());
        QVERIFY(call.wait());
        QVERIFY(!call.ok());
        error = call.error();
        QVERIFY(!supabase().auth().currentSession());
    } else {
        AwaitResult<Json> call;
        supabase().rpc("get_student_data", Json::object(), this, call.callback());
        QVERIFY(call.wait());
        QVERIFY(!call.ok());
        error = call.error();
    }
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(error.message, QStringLiteral("The request took longer than 600 ms"));
}

void HostileAnswersTest::logoutThatTricklesFailsAndKeepsTheSession() {
    storeSession(*server_, makeSessionJson(secondsFromNow(3600), "refresh-1"));
    installClientFor(*server_,
                     [](SupabaseSettings& settings) { settings.requestDeadline = 600ms; });
    server_->on("POST", "/auth/v1/logout",
                FakeAnswer::trickling(200, Json{{"padding", std::string(200, 'x')}}, 40));
    AwaitResult<Done> signOut;
    supabase().auth().signOut(this, signOut.callback());
    QVERIFY(signOut.wait(3000));
    QVERIFY(!signOut.ok());
    QVERIFY(supabase().auth().currentSession());
}

QTEST_GUILESS_MAIN(HostileAnswersTest)
#include "hostile_answers_test.moc"
