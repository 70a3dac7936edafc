/*
 * Tests the four reference-list fetches against a fake server. Each fetch posts an empty JSON
 * object to its RPC and passes the parsed answer to a callback. An answer of the wrong JSON kind
 * fails with a message that embeds the body's text form. init clears the preference store and
 * installs a client for a fresh server, and cleanup uninstalls the client before the server is
 * destroyed.
 */
#include "backend/reference_fetch.h"
#include "backend/supabase_client.h"
#include "core/reference_lists.h"
#include "support/await_result.h"
#include "support/fake_supabase_server.h"
#include "support/test_client.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

// The reference-list fetches: one RPC each, no parameters, the kind test applied.
class ReferenceFetchTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void fetchesKeepTheServersOrder();
    void wrongKindsFailWithTheirTextForm_data();
    void wrongKindsFailWithTheirTextForm();

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
};

void ReferenceFetchTest::init() {
    clearPreferenceStore();
    server_ = std::make_unique<FakeSupabaseServer>();
    installClientFor(*server_);
}

void ReferenceFetchTest::cleanup() {
    installSupabase(nullptr);
    server_.reset();
}

// Neither list is sorted in the body: the years run 2023, 2021, 2022 and the ycd keys run 2022
// before 2020. A sorting reader would fail the comparisons below.
void ReferenceFetchTest::fetchesKeepTheServersOrder() {
    server_->on("POST", "/rest/v1/rpc/fetch_enrollment_years",
                FakeAnswer::raw(200, R"(["2023","2021","2022"])", "application/json"));
    server_->on("POST", "/rest/v1/rpc/fetch_ycd",
                FakeAnswer::raw(
                    200, R"({"2022":{"Zenith":{"IT":"245022737","CSE":"245022733"}},"2020":{}})",
                    "application/json"));

    AwaitResult<Json> years;
    fetchEnrollmentYears(this, years.callback());
    AwaitResult<Json> ycd;
    fetchYcd(this, ycd.callback());
    // Both calls are in flight at once, and both answers are waited for.
    QVERIFY(years.wait() && ycd.wait());

    QCOMPARE(reference::texts(years.value()), (QStringList{"2023", "2021", "2022"}));
    QCOMPARE(reference::keys(ycd.value()), (QStringList{"2022", "2020"}));
    // Departments under year 2022 and college Zenith come back in body order, IT before CSE.
    QCOMPARE(reference::departmentsInYcd(ycd.value(), "2022", "Zenith"),
             (QStringList{"IT", "CSE"}));
    // Every recorded request, one per fetch, must carry exactly the bytes {}.
    for (const RecordedRequest& request : server_->requests())
        QCOMPARE(request.rawBody, QByteArray("{}"));
}

void ReferenceFetchTest::wrongKindsFailWithTheirTextForm_data() {
    QTest::addColumn<QString>("rpc");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    // Years must be an array and ycd an object. The message shows the body compactly, with a JSON
    // string losing its quotes, so "2020" prints as 2020.
    QTest::newRow("years as object") << "fetch_enrollment_years" << QByteArray(R"({"2020":1})")
                                     << R"(Unexpected response format: {"2020":1})";
    QTest::newRow("yc null") << "fetch_yc" << QByteArray("null")
                             << "Unexpected response format: null";
    QTest::newRow("yd text") << "fetch_yd" << QByteArray(R"("2020")")
                             << "Unexpected response format: 2020";
    QTest::newRow("ycd array") << "fetch_ycd" << QByteArray(R"(["2020"])")
                               << R"(Unexpected response format: ["2020"])";
}

void ReferenceFetchTest::wrongKindsFailWithTheirTextForm() {
    QFETCH(QString, rpc);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    server_->on("POST", "/rest/v1/rpc/" + rpc, FakeAnswer::raw(200, body, "application/json"));
    // Maps each RPC name to its fetch function. The rows use only these four names, so at never
    // meets an unknown key.
    const std::map<QString, void (*)(QObject*, ReferenceCallback)> fetches{
        {"fetch_enrollment_years", fetchEnrollmentYears},
        {"fetch_yc", fetchYc},
        {"fetch_yd", fetchYd},
        {"fetch_ycd", fetchYcd}};
    AwaitResult<Json> answer;
    fetches.at(rpc)(this, answer.callback());
    QVERIFY(answer.wait());
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error().message, message);
}

QTEST_GUILESS_MAIN(ReferenceFetchTest)
#include "reference_fetch_test.moc"
