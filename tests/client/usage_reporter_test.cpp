/*
 * Drives logFeatureUsage and the hall-ticket JSON helpers against a fake REST server, checking
 * which RPC path each report posts to, the exact body it sends, and how failures reach the
 * callback or the console. init gives every test a fresh server that answers both usage paths with
 * no content, and installs a client pointed at that server. cleanup uninstalls the client before
 * the server is destroyed. A test that needs a failure registers an error answer for a path after
 * init has run. Each test waits on an AwaitResult callback or on the server's request count before
 * it asserts.
 */
#include "backend/usage_reporter.h"
#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "core/call_conventions.h"
#include "support/await_result.h"
#include "support/fake_supabase_server.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Students report to the first path and everyone else to the second, so the tests tell which
// branch ran by the path the server recorded.
constexpr auto studentPath = "/rest/v1/rpc/increment_feature_usage";
constexpr auto nonStudentPath = "/rest/v1/rpc/increment_feature_usage_non_student";

}  // namespace

// Usage reports and the hall ticket number's JSON kinds, over HTTP.
class UsageReporterTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void studentReportNamesTheHallTicketAsText();
    void nonStudentReportHasNoHtnoKey();
    void failedReportPrintsOnlyWhenAskedTo();
    void reportOutlivesThePageThatStartedIt();
    void hallTicketIsIntegerOrText();
    void hallTicketThatIsNotDigitsIsAnError_data();
    void hallTicketThatIsNotDigitsIsAnError();

  private:
    // Recreated in init and dropped in cleanup, so each test sees only its own recorded requests;
    // the size() == 1 checks depend on that.
    std::unique_ptr<FakeSupabaseServer> server_;
};

// Stored preferences are cleared first so values saved by an earlier test cannot affect this
// test's reports.
void UsageReporterTest::init() {
    clearPreferenceStore();
    server_ = std::make_unique<FakeSupabaseServer>();
    installClientFor(*server_);
    server_->on("POST", studentPath, FakeAnswer::noContent());
    server_->on("POST", nonStudentPath, FakeAnswer::noContent());
}

// The shared client is uninstalled before the server is reset, so no installed client is left
// aimed at a destroyed server between tests.
void UsageReporterTest::cleanup() {
    installSupabase(nullptr);
    server_.reset();
}

void UsageReporterTest::studentReportNamesTheHallTicketAsText() {
    AwaitResult<Done> report;
    // The first field marks a student; the hall ticket then goes out under htno as a JSON string,
    // not as a number.
    logFeatureUsage({true, "245019660101", testUserId}, Feature::studentRanking, this,
                    report.callback());
    QVERIFY(report.wait());
    QVERIFY(report.ok());

    QCOMPARE(server_->requests().size(), 1);
    QCOMPARE(server_->requests().first().path, QString(studentPath));
    // Feature::studentRanking must come out as the column name student_ranking.
    QCOMPARE_JSON(server_->requests().first().json, (Json{{"htno", "245019660101"},
                                                          {"uid", testUserId},
                                                          {"feature_column", "student_ranking"}}));
}

void UsageReporterTest::nonStudentReportHasNoHtnoKey() {
    AwaitResult<Done> report;
    // This uses the same hall ticket as above, but with the student flag false it must be left out
    // of the body entirely rather than sent empty or null.
    logFeatureUsage({false, "245019660101", testUserId}, Feature::logout, this, report.callback());
    QVERIFY(report.wait());

    QCOMPARE(server_->requests().size(), 1);
    const RecordedRequest request = server_->requests().first();
    QCOMPARE(request.path, QString(nonStudentPath));
    QVERIFY(!request.json.contains("htno"));
    QCOMPARE_JSON(request.json, (Json{{"uid", testUserId}, {"feature_column", "logout"}}));
}

void UsageReporterTest::failedReportPrintsOnlyWhenAskedTo() {
    // This replaces init's no-content answer for the student path, so both reports below fail with
    // this body's message.
    server_->on("POST", studentPath, 401,
                Json{{"code", "42501"}, {"message", "permission denied"}});
    AwaitResult<Done> silent;
    // The literal "null" user id is passed through as text; with a plain callback, the server's
    // message arrives as the result's error message.
    logFeatureUsage({true, "245019660101", "null"}, Feature::about, this, silent.callback());
    QVERIFY(silent.wait());
    QCOMPARE(silent.error().message, QStringLiteral("permission denied"));

    // This is registered before the call; QTest fails the test function if this exact info line
    // has not appeared by its end.
    QTest::ignoreMessage(QtInfoMsg, "Error logging feature usage: permission denied");
    // There is no context object here; printFailureWith supplies the callback that prints the
    // prefixed message.
    logFeatureUsage({true, "245019660101", "null"}, Feature::appLaunch, nullptr,
                    printFailureWith<Done>(ErrorPrefix::featureUsage));
    // It waits for two requests because the first report above already hit the same path.
    QVERIFY(server_->waitForRequestsTo(studentPath, 2));
    QTest::qWait(50);  // lets the answer arrive and the line print
}

void UsageReporterTest::reportOutlivesThePageThatStartedIt() {
    // The splash page starts the launch report and is replaced at once: with no context the
    // report still completes and still prints its failure.
    server_->on("POST", nonStudentPath, 500, Json{{"message", "database down"}});
    // The 500 answer's message is printed with the same prefix a 401 gets.
    QTest::ignoreMessage(QtInfoMsg, "Error logging feature usage: database down");
    logFeatureUsage({false, "245019660101", testUserId}, Feature::appLaunch, nullptr,
                    printFailureWith<Done>(ErrorPrefix::featureUsage));
    // It waits on the server's count because the only callback here is the printing one, which
    // signals nothing back to the test.
    QVERIFY(server_->waitForRequestsTo(nonStudentPath, 1));
    QTest::qWait(50);
}

void UsageReporterTest::hallTicketIsIntegerOrText() {
    // These answer the two hall-ticket RPCs so both calls finish; only the request bodies are
    // asserted.
    server_->on("POST", "/rest/v1/rpc/check_htno_exists", 200, Json{{"exists", true}});
    server_->on("POST", "/rest/v1/rpc/insert_missing_htno", FakeAnswer::noContent());

    // This builds the check's parameters with htno_input as a JSON integer; the result is a Result
    // because the text may fail to convert.
    const Result<Json> params = htnoIntegerParams("245019660101");
    QVERIFY(params.ok());
    AwaitResult<Json> check;
    supabase().rpc(Rpc::checkHtnoExists, params.value(), this, check.callback());
    AwaitResult<Json> insert;
    // The insert sends the same digits wrapped as JSON text, so the two requests differ only in
    // the kind of the value.
    supabase().rpc(Rpc::insertMissingHtno,
                   Json{{RpcParam::htnoInput, htnoAsJsonText("245019660101")}}, this,
                   insert.callback());
    QVERIFY(check.wait() && insert.wait());

    const RecordedRequest asInteger = server_->requestsTo("/rest/v1/rpc/check_htno_exists").first();
    // Comparing raw bytes fixes the exact serialized form: unquoted here, quoted for the insert
    // below.
    QCOMPARE(asInteger.rawBody, QByteArray(R"({"htno_input":245019660101})"));
    QVERIFY(asInteger.json["htno_input"].is_number_integer());
    const RecordedRequest asText = server_->requestsTo("/rest/v1/rpc/insert_missing_htno").first();
    QCOMPARE(asText.rawBody, QByteArray(R"({"htno_input":"245019660101"})"));
}

// Each row is text the integer conversion must refuse: empty text, a letter O among the digits, a
// leading minus, a trailing blank, and 22 digits, which exceed a 64-bit integer.
void UsageReporterTest::hallTicketThatIsNotDigitsIsAnError_data() {
    QTest::addColumn<QString>("htno");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "24501966O101";
    QTest::newRow("sign") << "-245019660101";
    QTest::newRow("blank") << "245019660101 ";
    QTest::newRow("too long for 64 bits") << "2450196601012450196601";
}

void UsageReporterTest::hallTicketThatIsNotDigitsIsAnError() {
    QFETCH(QString, htno);
    const Result<Json> number = htnoAsJsonInteger(htno);
    QVERIFY(!number.ok());
    // The message quotes the input unchanged after the fixed prefix, including any trailing blank.
    QCOMPARE(number.error().message, "Invalid hall ticket number: " + htno);
}

QTEST_GUILESS_MAIN(UsageReporterTest)
#include "usage_reporter_test.moc"
