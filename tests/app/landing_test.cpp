// Where a launch lands, and the launch count that goes with it.
#include "app/my_app.h"
#include "app/navigator.h"
#include "core/preference_store.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/splash_screen.h"
#include "pages/dashboard/student_main_page.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
// Students are counted through this RPC, and everyone else through the _non_student one below.
constexpr auto studentRpc = "/rest/v1/rpc/increment_feature_usage";
constexpr auto otherRpc = "/rest/v1/rpc/increment_feature_usage_non_student";

// Stored values of one case; an invalid QVariant leaves the key out.
struct StoredIdentity {
    // Each test case fills these, and store() writes only the valid ones, so a missing key differs
    // from an empty string.
    QVariant htno, name, isStudent, uid;
};

void store(const StoredIdentity& identity) {
    // A stored empty string is valid and is written; only a default QVariant leaves the key
    // absent.
    auto settings = openPreferenceStore();
    const std::pair<const char*, QVariant> values[] = {{PrefKey::hallTicketNumber, identity.htno},
                                                       {PrefKey::name, identity.name},
                                                       {PrefKey::isStudent, identity.isStudent},
                                                       {PrefKey::uid, identity.uid}};
    for (const auto& [key, value] : values) {
        if (value.isValid()) settings->setValue(key, value);
    }
}
}  // namespace

// Lets StoredIdentity be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(StoredIdentity)

class LandingTest : public QObject {
    Q_OBJECT

  private:
    // One fake backend serves every slot, and init() resets it before each slot.
    FakeSupabaseServer server_;

    // Starts the app frame and waits until the splash page has handed over.
    Page* land(MyApp& app) {
        app.show();
        const bool left = QTest::qWaitFor(
            [&] { return !qobject_cast<SplashScreen*>(app.navigator()->currentPage()); });
        return left ? app.navigator()->currentPage() : nullptr;
    }

  private slots:
    void init() {
        clearPreferenceStore();
        server_.clearRequests();
        // Both counters are re-registered before each slot, because one test replaces the student
        // answer with a 500.
        server_.on("POST", studentRpc, FakeAnswer::noContent());
        server_.on("POST", otherRpc, FakeAnswer::noContent());
    }

    void landsWhereTheStoredIdentityPoints_data() {
        QTest::addColumn<bool>("session");
        QTest::addColumn<StoredIdentity>("identity");
        QTest::addColumn<QString>("page");
        const QVariant none;
        // To land on a main screen, a launch needs a session, a non-empty hall ticket number, a
        // stored name and a stored isStudent flag. Any missing piece sends it to OnBoardingScreen.
        QTest::newRow("first launch") << false << StoredIdentity{} << "OnBoardingScreen";
        QTest::newRow("identity but no session")
            << false << StoredIdentity{"245019660101", "Asha", true, "u1"} << "OnBoardingScreen";
        QTest::newRow("student") << true << StoredIdentity{"245019660101", "Asha", true, "u1"}
                                 << "StudentMainScreen";
        QTest::newRow("non-student")
            << true << StoredIdentity{"245019660101", "", false, "u2"} << "OtherMainScreen";
        QTest::newRow("isStudent missing")
            << true << StoredIdentity{"245019660101", "Asha", none, "u1"} << "OnBoardingScreen";
        QTest::newRow("empty hall ticket number")
            << true << StoredIdentity{"", "Asha", true, "u1"} << "OnBoardingScreen";
        QTest::newRow("name missing")
            << true << StoredIdentity{"245019660101", none, true, "u1"} << "OnBoardingScreen";
    }

    void landsWhereTheStoredIdentityPoints() {
        QFETCH(bool, session);
        QFETCH(StoredIdentity, identity);
        QFETCH(QString, page);
        // The session expires an hour ahead, so it is still valid during the launch.
        if (session) storeSession(server_, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        store(identity);
        // The client is installed after the store is filled, before MyApp is constructed, so the
        // launch reads these values.
        installClientFor(server_);

        MyApp app;
        Page* landed = land(app);
        QVERIFY(landed);
        QCOMPARE(landed->pageName(), page);
        QCOMPARE(app.navigator()->depth(), 1);  // the splash page is gone

        // Onboarding launches send no count, and main-screen launches send exactly one, to
        // whichever RPC fits the identity.
        const bool counts = page != "OnBoardingScreen";
        if (counts) QVERIFY(server_.waitForRequests(1));
        // The short wait lets any extra count request arrive before the total is checked.
        QTest::qWait(50);
        // Only the launch count: the introduction fetches its batch years on its own.
        QCOMPARE(server_.countTo(studentRpc) + server_.countTo(otherRpc), counts ? 1 : 0);
    }

    void studentLaunchIsCountedWithTheStoredValues() {
        storeSession(server_, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        store({"245019660101", "Asha Rao", true, "user-7"});
        installClientFor(server_);
        MyApp app;
        auto* main = qobject_cast<StudentMainScreen*>(land(app));
        QVERIFY(main);
        QCOMPARE(main->hallTicketNumber(), QString("245019660101"));
        QCOMPARE(main->name(), QString("Asha Rao"));
        QVERIFY(server_.waitForRequestsTo(studentRpc, 1));
        QCOMPARE_JSON(
            server_.requestsTo(studentRpc).first().json,
            Json({{"htno", "245019660101"}, {"uid", "user-7"}, {"feature_column", "app_launch"}}));
    }

    void nonStudentLaunchSendsNoHallTicketNumber() {
        storeSession(server_, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        store({"245019660101", "", false, QVariant()});  // no uid stored
        installClientFor(server_);
        MyApp app;
        QVERIFY(qobject_cast<OtherMainScreen*>(land(app)));
        QVERIFY(server_.waitForRequestsTo(otherRpc, 1));
        QCOMPARE_JSON(server_.requestsTo(otherRpc).first().json,
                      Json({{"uid", "null"}, {"feature_column", "app_launch"}}));
    }

    void failingCountLeavesAConsoleLineAndStillLands() {
        // A 500 answer with a message replaces the no-content answer set in init().
        server_.on("POST", studentRpc, 500, Json({{"message", "counter is down"}}));
        storeSession(server_, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        store({"245019660101", "Asha", true, "u1"});
        installClientFor(server_);
        // The failure must be logged as an info line containing the server's message.
        // ignoreMessage also makes the test fail if that line never appears.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Error logging feature usage: .*counter is down"));
        MyApp app;
        QVERIFY(qobject_cast<StudentMainScreen*>(land(app)));
        QVERIFY(server_.waitForRequestsTo(studentRpc, 1));
        QTest::qWait(100);  // the answer arrives and is reported
    }
};

QTEST_MAIN(LandingTest)
#include "landing_test.moc"
