/*
 * Tests the typed RPC wrappers and the LatestAnswer guard. Each data row pairs a call with the
 * path and exact raw body it must produce, so integer parameters travel as JSON numbers and text
 * parameters as JSON strings. The server answers null and only the request is checked. Other slots
 * check that a count must arrive as a JSON number, and that an impossible filter selection fails
 * before any request is sent. They also check that LatestAnswer passes through only the newest
 * tracked callback, even after the guard is destroyed.
 */
#include "backend/rpc_calls.h"
#include "backend/latest_answer.h"
#include "backend/supabase_client.h"
#include "support/await_result.h"
#include "support/fake_supabase_server.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QTest>

#include <functional>

using namespace zenmark;
using namespace zenmark::testing;

// Registers the function type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::function<void(QObject*)>)

// The typed calls put each parameter on the wire in its JSON kind, and the "latest answer"
// guard lets only the newest request's answer through.
class RpcCallsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        clearPreferenceStore();
        server_ = std::make_unique<FakeSupabaseServer>();
        installClientFor(*server_);
    }
    void cleanup() {
        installSupabase(nullptr);
        server_.reset();
    }

    void eachCallSendsItsParametersInTheirKinds_data() {
        using Send = std::function<void(QObject*)>;
        QTest::addColumn<Send>("send");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // Accepts any result type and drops it, since these rows check only the request.
        const auto ignore = [](auto) {};
        QTest::newRow("check_htno_exists: integer")
            << Send([=](QObject* c) { calls::checkHtnoExists(245019660101, c, ignore); })
            << "/rest/v1/rpc/check_htno_exists" << QByteArray(R"({"htno_input":245019660101})");
        QTest::newRow("get_student_data: integer")
            << Send([=](QObject* c) { calls::getStudentData(245019660101, c, ignore); })
            << "/rest/v1/rpc/get_student_data" << QByteArray(R"({"htno_input":245019660101})");
        QTest::newRow("insert_missing_htno: text")
            << Send([=](QObject* c) { calls::insertMissingHtno("245019660101", c, ignore); })
            << "/rest/v1/rpc/insert_missing_htno" << QByteArray(R"({"htno_input":"245019660101"})");
        QTest::newRow("semester_done_count: text")
            << Send([=](QObject* c) { calls::semesterDoneCount("66", c, ignore); })
            << "/rest/v1/rpc/semester_done_count" << QByteArray(R"({"branch_code_input":"66"})");
        QTest::newRow("fetch_sem_credits: two texts")
            << Send([=](QObject* c) { calls::fetchSemCredits("66", "4", c, ignore); })
            << "/rest/v1/rpc/fetch_sem_credits"
            << QByteArray(R"({"branch_code_param":"66","semesters_done":"4"})");
        QTest::newRow("get_subjects_by_semester: integer and text")
            << Send([=](QObject* c) { calls::getSubjectsBySemester(3, "66", c, ignore); })
            << "/rest/v1/rpc/get_subjects_by_semester"
            << QByteArray(R"({"semester_number":3,"branch_code_param":"66"})");
        QTest::newRow("check_x_real: text")
            << Send([=](QObject* c) { calls::checkXReal("u-1", c, ignore); })
            << "/rest/v1/rpc/check_x_real" << QByteArray(R"({"uid":"u-1"})");
        // This call goes to the functions endpoint rather than the RPC path.
        QTest::newRow("update_source: text")
            << Send([=](QObject* c) { calls::updateSource("u-1", c, ignore); })
            << "/functions/v1/update_source" << QByteArray(R"({"uid":"u-1"})");
        QTest::newRow("get_developers_profile: no parameters")
            << Send([=](QObject* c) { calls::getDevelopersProfile(c, ignore); })
            << "/rest/v1/rpc/get_developers_profile" << QByteArray("{}");
    }
    void eachCallSendsItsParametersInTheirKinds() {
        QFETCH(std::function<void(QObject*)>, send);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        server_->on("POST", path, 200, Json(nullptr));
        send(this);
        // The call is asynchronous, so the test waits until the one request has been recorded.
        QVERIFY(server_->waitForRequestsTo(path, 1));
        QCOMPARE(server_->requestsTo(path).first().rawBody, body);
    }

    void semesterCountIsOnlyANumber() {
        constexpr auto path = "/rest/v1/rpc/semester_done_count";
        server_->on("POST", path, 200, Json(8));
        AwaitResult<long long> count;
        calls::semesterDoneCount("66", this, count.callback());
        QVERIFY(count.wait());
        QCOMPARE(count.value(), 8LL);

        // Text that reads as a number is still rejected, and the message shows its text form, 8.
        server_->on("POST", path, 200, Json("8"));
        AwaitResult<long long> text;
        calls::semesterDoneCount("66", this, text.callback());
        QVERIFY(text.wait());
        QCOMPARE(text.error().message, QString("Unexpected response format: 8"));
    }

    void anImpossibleSelectionSendsNothing() {
        AwaitResult<Json> answer;
        // An empty selection cannot form a college-ranking query, so the returned Outcome fails at
        // once.
        const Outcome sent = calls::filteredQuery(QueryFamily::CollegeRanking, FilterSelection{},
                                                  this, answer.callback());
        QVERIFY(!sent.ok());
        // The 50 ms wait gives a stray callback or request time to appear before their absence is
        // checked.
        QTest::qWait(50);
        QVERIFY(!answer.arrived());
        QVERIFY(server_->requests().isEmpty());
    }

    void onlyTheLatestAnswerCounts() {
        LatestAnswer latest;
        QStringList applied;
        // Each track call returns a callback, and a later track call makes every earlier callback
        // stale.
        auto first = latest.track([&](const QString& a) { applied << a; });
        auto second = latest.track([&](const QString& a) { applied << a; });
        // The first answer is dropped even though it is applied first, because a newer request was
        // tracked after it.
        first("first");  // arrives after the second request was sent
        second("second");
        QCOMPARE(applied, QStringList{"second"});

        auto third = latest.track([&](const QString& a) { applied << a; });
        // forget makes even the newest tracked callback stale.
        latest.forget();
        third("third");
        QCOMPARE(applied, QStringList{"second"});
    }

    void anAnswerMayOutliveItsGuard() {
        std::function<void(int)> late;
        int calls = 0;
        {
            LatestAnswer latest;
            // The returned callback is kept past the scope in which its guard is destroyed.
            late = latest.track([&](int) { ++calls; });
        }
        late(1);  // reads only the shared counter, which is still the latest
        QCOMPARE(calls, 1);
    }

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
};

QTEST_GUILESS_MAIN(RpcCallsTest)
#include "rpc_calls_test.moc"
