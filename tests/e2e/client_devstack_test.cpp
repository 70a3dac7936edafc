// The app's own backend client against the real local stack: the RPC, function and auth
// calls the app makes, end to end through the gateway and PostgreSQL.
#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "backend/usage_reporter.h"
#include "core/preference_store.h"
#include "support/await_result.h"
#include "support/devstack_outbox.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Demo account and hall ticket number the tests rely on. The stack must hold a student record for
// this number, since getStudentData below must return an object with an "Htno" field.
constexpr auto studentEmail = "student@valmora.test";
constexpr auto studentPassword = "student-demo-pass";
constexpr auto demoHtno = "245019660101";

// Returns an empty string when the variable is unset; initTestCase treats an empty stack URL as
// "skip this run".
QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// Lets the next mail to `email` through the stack's one-mail-a-minute limit.
bool ageMailLimit(const QString& email) {
    // psql takes ZENMARK_DEVSTACK_DB as its database argument. "-v email=..." sets a psql
    // variable, so :'email' in the script becomes a quoted literal. "-f -" makes psql read the
    // script from standard input.
    QProcess psql;
    psql.start("psql", {env("ZENMARK_DEVSTACK_DB"), "-v", "ON_ERROR_STOP=1", "-q", "-v",
                        "email=" + email, "-f", "-"});
    // Moves the address's last send time back two minutes, past the one-minute window. The address
    // is compared in lower case.
    psql.write(
        "UPDATE auth.mail_rate SET last_sent_at = last_sent_at - interval '2 minutes' "
        "WHERE address = lower(:'email');\n");
    // Closing standard input gives psql end of file. Without it psql would keep waiting for more
    // script, and waitForFinished would time out.
    psql.closeWriteChannel();
    // ON_ERROR_STOP makes a failed statement end psql with a nonzero code. False therefore means a
    // ten-second timeout or an SQL error. An UPDATE that matches no row still returns true.
    return psql.waitForFinished(10000) && psql.exitCode() == 0;
}

}  // namespace

// Each slot starts from cleared preferences and builds its own client. The rpc and signIn helpers
// turn the callback API into blocking calls with a ten-second limit.
class ClientDevstackTest : public QObject {
    Q_OBJECT

    SupabaseClient& freshClient() {
        // Replaces the process-wide client that supabase() returns. The expired-session slot
        // relies on a client built here picking up the session the preference store holds.
        installSupabase(std::make_unique<SupabaseClient>(
            SupabaseSettings{QUrl(env("ZENMARK_DEVSTACK_URL")), env("ZENMARK_DEVSTACK_ANON_KEY")}));
        return supabase();
    }

    // Waits up to 10 s for the callback. A timeout becomes an Error reading "no answer", so
    // callers can print error().message on any failure.
    Result<Json> rpc(const QString& name, const Json& params) {
        AwaitResult<Json> answer;
        supabase().rpc(name, params, nullptr, answer.callback());
        if (!answer.wait(10000)) return Error{"no answer"};
        return answer.result();
    }

    // Returns a default AuthResponse on timeout or failure. Callers therefore test `.session`
    // rather than an error.
    AuthResponse signIn(const QString& email, const QString& password) {
        AwaitResult<AuthResponse> answer;
        supabase().auth().signInWithPassword(email, password, nullptr, answer.callback());
        if (!answer.wait(10000) || !answer.ok()) return {};
        return answer.value();
    }

  private slots:
    void initTestCase() {
        // Skipping in initTestCase skips every slot, so the suite passes on machines with no local
        // stack.
        if (env("ZENMARK_DEVSTACK_URL").isEmpty()) QSKIP("no local stack for this run");
    }

    // Runs before each slot, so a session stored by an earlier slot is not restored by the next
    // freshClient.
    void init() { openPreferenceStore()->clear(); }

    // No sign-in happens here, so both RPCs must answer with only the anonymous key. The second
    // takes its parameters from htnoIntegerParams, unwrapped with value().
    void signedOutCallsUseTheAnonKeyAndTheRightNumberKinds() {
        freshClient();
        const auto years = rpc(Rpc::fetchEnrollmentYears, Json::object());
        // error() is only read when the result failed; the ternary gives an empty message on
        // success.
        QVERIFY2(years.ok(), qPrintable(years.ok() ? "" : years.error().message));
        QVERIFY(years.value().is_array() && !years.value().empty());

        const auto exists = rpc(Rpc::checkHtnoExists, htnoIntegerParams(demoHtno).value());
        QVERIFY2(exists.ok(), qPrintable(exists.ok() ? "" : exists.error().message));
        QVERIFY(exists.value().is_object());
    }

    // Order matters: sign in, read the student's own record, count a feature use, see a use for
    // another id rejected, then call the edge function and read checkXReal.
    void signedInUserCountsUsesAndRecordsItsSource() {
        freshClient();
        const AuthResponse signedIn = signIn(studentEmail, studentPassword);
        QVERIFY(signedIn.session);
        const QString uid = signedIn.session->userId();
        const auto record = rpc(Rpc::getStudentData, htnoIntegerParams(demoHtno).value());
        QVERIFY2(record.ok(), qPrintable(record.ok() ? "" : record.error().message));
        QVERIFY(record.value().is_object() && record.value().contains("Htno"));

        AwaitResult<Done> counted;
        // The student flag, hall ticket number and user id all belong to the signed-in student, so
        // counting must succeed.
        logFeatureUsage({true, demoHtno, uid}, Feature::appLaunch, nullptr, counted.callback());
        QVERIFY(counted.wait(10000));
        QVERIFY2(counted.ok(), qPrintable(counted.ok() ? "" : counted.error().message));

        AwaitResult<Done> someoneElse;
        // A non-student entry carrying an id that is not the signed-in user's must come back
        // through the callback as a failure with a message.
        logFeatureUsage({false, {}, "00000000-0000-4000-8000-000000000000"}, Feature::login,
                        nullptr, someoneElse.callback());
        QVERIFY(someoneElse.wait(10000));
        QVERIFY(!someoneElse.ok());
        QVERIFY(!someoneElse.error().message.isEmpty());

        // After updateSource runs for this uid, checkXReal for the same uid must return the JSON
        // literal true; dump() renders it as "true".
        AwaitResult<Json> source;
        supabase().invoke(EdgeFunction::updateSource, Json{{"uid", uid.toStdString()}}, nullptr,
                          source.callback());
        QVERIFY(source.wait(10000));
        QVERIFY2(source.ok(), qPrintable(source.ok() ? "" : source.error().message));
        const auto real = rpc(Rpc::checkXReal, Json{{"uid", uid.toStdString()}});
        QVERIFY(real.ok());
        QCOMPARE(real.value().dump(), std::string("true"));
    }

    void anExpiredStoredSessionIsRefreshedBeforeTheNextCall() {
        freshClient();
        const AuthResponse signedIn = signIn(studentEmail, studentPassword);
        QVERIFY(signedIn.session);
        // Kept to show later that the restarted client holds a different refresh token, that is,
        // that it refreshed.
        const QString firstRefresh = signedIn.session->refreshToken();

        // As if the app had been closed for a day: the stored session has run out.
        auto store = openPreferenceStore();
        // The entry where this test expects the signed-in session as JSON. Setting expires_at
        // sixty seconds in the past makes it look expired without waiting. sync() writes it out
        // before the next client reads it.
        const QString key = "sb-127-auth-token";
        Json stored = Json::parse(store->value(key).toString().toStdString());
        stored["expires_at"] = QDateTime::currentSecsSinceEpoch() - 60;
        store->setValue(key, QString::fromStdString(stored.dump()));
        store->sync();

        // The restarted client must still hold a session loaded from the expired entry. The RPC
        // must then succeed, and the refresh token must change.
        SupabaseClient& restarted = freshClient();
        QVERIFY(restarted.auth().currentSession());
        const auto years = rpc(Rpc::fetchEnrollmentYears, Json::object());
        QVERIFY2(years.ok(), qPrintable(years.ok() ? "" : years.error().message));
        QVERIFY(restarted.auth().currentSession());
        QVERIFY(restarted.auth().currentSession()->refreshToken() != firstRefresh);
    }

    void signUpRecoveryAndSignOutWithMailedCodes() {
        freshClient();
        // The millisecond timestamp makes each run's address new, so sign-up never meets an
        // existing account.
        const QString email =
            QString("e2e-%1@valmora.test").arg(QDateTime::currentMSecsSinceEpoch());
        AwaitResult<AuthResponse> signedUp;
        supabase().auth().signUp(email, "first-pass-123", nullptr, signedUp.callback());
        QVERIFY(signedUp.wait(10000));
        QVERIFY2(signedUp.ok(), qPrintable(signedUp.ok() ? "" : signedUp.error().message));
        QVERIFY(!signedUp.value().session);  // the address is confirmed by a code first

        // mailedCode reads the code sent to this address from the stack's outbox.
        const QString signupCode = mailedCode(email);
        QCOMPARE(signupCode.size(), 6);
        QList<AuthEvent> events;
        // Collects every auth event from here on. QTRY_VERIFY is used below because an event may
        // arrive after the call's callback.
        supabase().auth().subscribe(this, [&](AuthEvent e, const auto&) { events << e; });
        AwaitResult<AuthResponse> verified;
        supabase().auth().verifyOtp(email, signupCode, OtpType::Signup, nullptr,
                                    verified.callback());
        QVERIFY(verified.wait(10000));
        QVERIFY2(verified.ok(), qPrintable(verified.ok() ? "" : verified.error().message));
        QVERIFY(verified.value().session);
        QTRY_VERIFY(events.contains(AuthEvent::SignedIn));

        AwaitResult<Done> signedOut;
        supabase().auth().signOut(nullptr, signedOut.callback());
        QVERIFY(signedOut.wait(10000) && signedOut.ok());
        // Signing out must clear the client's current session as well as succeed.
        QVERIFY(!supabase().auth().currentSession());

        // Without this, the reset mail would follow the sign-up mail within a minute, and the
        // stack would refuse it.
        QVERIFY(ageMailLimit(email));
        AwaitResult<Done> reset;
        supabase().auth().resetPasswordForEmail(email, nullptr, reset.callback());
        QVERIFY(reset.wait(10000));
        QVERIFY2(reset.ok(), qPrintable(reset.ok() ? "" : reset.error().message));
        const QString recoveryCode = mailedCode(email);
        // A different code shows mailedCode read the new recovery mail, not the earlier sign-up
        // one.
        QVERIFY(recoveryCode.size() == 6 && recoveryCode != signupCode);
        AwaitResult<AuthResponse> recovered;
        supabase().auth().verifyOtp(email, recoveryCode, OtpType::Recovery, nullptr,
                                    recovered.callback());
        QVERIFY(recovered.wait(10000) && recovered.ok());
        QTRY_VERIFY(events.contains(AuthEvent::PasswordRecovery));
        AwaitResult<AuthResponse> updated;
        // Runs on the session that verifying the recovery code opened.
        supabase().auth().updatePassword("second-pass-456", nullptr, updated.callback());
        QVERIFY(updated.wait(10000));
        QVERIFY2(updated.ok(), qPrintable(updated.ok() ? "" : updated.error().message));

        AwaitResult<Done> again;
        supabase().auth().signOut(nullptr, again.callback());
        QVERIFY(again.wait(10000) && again.ok());
        // After signing out, only the new password may sign in.
        QVERIFY(!signIn(email, "first-pass-123").session);
        QVERIFY(signIn(email, "second-pass-456").session);
    }
};

QTEST_MAIN(ClientDevstackTest)
#include "client_devstack_test.moc"
