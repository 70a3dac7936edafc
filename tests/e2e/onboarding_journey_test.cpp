// A newcomer's first contact against the real local stack: introduction, role, year/college/
// department from the stack's lists, the last three digits, sign-up with a mailed code, and
// the student main screen; then the demo accounts sign in on their login pages.
#include "app/my_app.h"
#include "app/navigator.h"
#include "e2e/stack_database.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/intro/intro_carousel.h"
#include "pages/intro/on_boarding_screen.h"
#include "pages/onboarding/form_button.h"
#include "pages/onboarding/login_screen.h"
#include "pages/onboarding/user_info_1.h"
#include "pages/onboarding/user_info_2.h"
#include "pages/onboarding/user_role.h"
#include "support/devstack_outbox.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/inputs/last_three_digit_input.h"
#include "widgets/inputs/single_digit_box.h"
#include "widgets/outlined_text_field.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace zenmark;
using zenmark::testing::query;

using zenmark::testing::mailedCode;

namespace {
using Card = LoginForm::Card;
// The number the journey must end with: the department prefix found in the reference map followed
// by the three digits typed on the second info page.
constexpr auto demoHtno = "245019660101";

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// Clearing preferences before installing the client means both the client and the MyApp built
// afterwards start with no saved session.
void freshClient() {
    openPreferenceStore()->clear();
    installSupabase(std::make_unique<SupabaseClient>(
        SupabaseSettings{QUrl(env("ZENMARK_DEVSTACK_URL")), env("ZENMARK_DEVSTACK_ANON_KEY")}));
}

// Polls until the current page is a P or the timeout passes, and returns the cast either way. A
// timeout therefore yields nullptr for the caller's QVERIFY.
template <typename P>
P* waitForPage(MyApp& app, int timeoutMs = 10000) {
    (void)QTest::qWaitFor(
        [&] { return qobject_cast<P*>(app.navigator()->currentPage()) != nullptr; }, timeoutMs);
    return qobject_cast<P*>(app.navigator()->currentPage());
}

// Fields are looked up by card and visible label, so these label strings must match what the form
// shows.
void fill(LoginScreen* page, Card card, const QString& label, const QString& text) {
    page->form()->field(card, label)->setText(text);
}
}  // namespace

class OnboardingJourneyTest : public QObject {
    Q_OBJECT

  private:
    // Signs in on the login page in front and waits for the main screen of `P`.
    template <typename P>
    P* signIn(MyApp& app, const QString& email, const QString& password) {
        // The form may be built after the page appears, hence the second wait. A missing page or
        // form gives nullptr.
        auto* login = waitForPage<LoginScreen>(app);
        if (!login || !QTest::qWaitFor([&] { return login->form() != nullptr; })) return nullptr;
        fill(login, Card::SignIn, "Email", email);
        fill(login, Card::SignIn, "Password", password);
        // Success is judged only by which page the navigator shows next.
        login->form()->button(Card::SignIn, "LOGIN")->click();
        return waitForPage<P>(app);
    }

  private slots:
    void newStudentSignsUpWithAMailedCode() {
        freshClient();
        MyApp app;
        app.show();
        auto* intro = waitForPage<OnBoardingScreen>(app);
        QVERIFY(intro);
        intro->carousel()->leftControl()->click();   // Skip
        intro->carousel()->rightControl()->click();  // Done
        auto* role = waitForPage<UserRole>(app);
        QVERIFY(role);
        role->studentChoice()->click();
        auto* info1 = waitForPage<UserInfo1>(app);
        QVERIFY(info1);
        // The year list arrives from the stack asynchronously. The reference map is read only once
        // years are present.
        QVERIFY(QTest::qWaitFor([&] { return !info1->selection().years.isEmpty(); }, 10000));

        // The year, college and department whose prefix the demo number has.
        const Json& map = info1->selection().referenceMap;
        // Walks year, college and department looking for the department whose value is the demo
        // number's prefix. If several match, the last one found wins; if none match, year stays
        // empty and the check below fails.
        QString year, college, department;
        for (const auto& [y, colleges] : map.items()) {
            for (const auto& [c, departments] : colleges.items()) {
                for (const auto& [d, prefix] : departments.items()) {
                    if (prefix.is_string() && prefix.get<std::string>() == "245019660") {
                        year = QString::fromStdString(y);
                        college = QString::fromStdString(c);
                        department = QString::fromStdString(d);
                    }
                }
            }
        }
        QVERIFY2(!year.isEmpty(), "the demo number's prefix is in fetch_ycd");
        // The college dropdown exists only after a year is chosen, and the department dropdown
        // only after a college, so each is waited for in turn.
        info1->dropdown("year")->choose(year);
        QVERIFY(QTest::qWaitFor([&] { return info1->dropdown("college") != nullptr; }));
        info1->dropdown("college")->choose(college);
        QVERIFY(QTest::qWaitFor([&] { return info1->dropdown("department") != nullptr; }));
        info1->dropdown("department")->choose(department);
        QVERIFY(QTest::qWaitFor([&] { return info1->nextButton() != nullptr; }));
        info1->nextButton()->click();

        auto* info2 = waitForPage<UserInfo2>(app);
        QVERIFY(info2);
        // Types "1", "0", "1" into boxes 0 to 2. The page must join them with the prefix into
        // demoHtno.
        for (int i = 0; i < 3; ++i)
            QTest::keyClicks(info2->digitInput()->box(i), QString("101").mid(i, 1));
        QCOMPARE(info2->htnoInput(), QString(demoHtno));
        info2->nextButton()->click();

        auto* login = waitForPage<LoginScreen>(app);
        QVERIFY(login);
        // The login page must carry the number and student choice from the info pages. The name it
        // shows is kept to compare on the main screen.
        QCOMPARE(login->htno(), QString(demoHtno));
        QVERIFY(login->isStudent());
        const QString name = login->name();
        QVERIFY(QTest::qWaitFor([&] { return login->form() != nullptr; }));

        const QString email =
            QString("journey-%1@valmora.test").arg(QDateTime::currentMSecsSinceEpoch());
        // SIGNUP switches the form from the sign-in card to the sign-up card, whose fields are
        // filled next.
        login->form()->button(Card::SignIn, "SIGNUP")->click();
        fill(login, Card::SignUp, "Email", email);
        fill(login, Card::SignUp, "Password", "journey-pass-1");
        fill(login, Card::SignUp, "Confirm Password", "journey-pass-1");
        login->form()->button(Card::SignUp, "SUBMIT")->click();
        // Submitting must move the form to the confirmation card before any code is entered.
        QVERIFY(
            QTest::qWaitFor([&] { return login->form()->card() == Card::ConfirmSignUp; }, 10000));

        // A wrong code first: the red branch, and the page stays.
        fill(login, Card::ConfirmSignUp, "Confirmation Code", "000000");
        login->form()->button(Card::ConfirmSignUp, "CONFIRM")->click();
        QVERIFY(QTest::qWaitFor([&] { return !login->form()->messageText().isEmpty(); }, 10000));
        // The exact text the form shows when the stack rejects the code.
        QCOMPARE(login->form()->messageText(),
                 QString("Invalid or expired token. Please request a new code."));

        // With the real code, confirming must sign in and land on the student main screen.
        const QString code = mailedCode(email);
        QCOMPARE(code.size(), 6);
        fill(login, Card::ConfirmSignUp, "Confirmation Code", code);
        login->form()->button(Card::ConfirmSignUp, "CONFIRM")->click();
        auto* main = waitForPage<StudentMainScreen>(app);
        QVERIFY(main);
        QCOMPARE(main->hallTicketNumber(), QString(demoHtno));
        QCOMPARE(main->name(), name);
        // Depth 1 means the onboarding pages were removed, leaving nothing to go back to.
        QCOMPARE(app.navigator()->depth(), 1);

        // Each feature must be recorded exactly once, as a student, for this new user id. The
        // query is retried for up to 10 s because recording runs after the screen appears.
        const QString uid = supabase().auth().currentSession()->userId();
        for (const char* feature : {"login", "app_launch"}) {
            const QString sql = QString(
                                    "SELECT use_count FROM public.feature_usage WHERE uid = '%1' "
                                    "AND feature = '%2' AND is_student")
                                    .arg(uid, feature);
            QVERIFY2(QTest::qWaitFor([&] { return query(sql) == "1"; }, 10000), feature);
        }
        // The journey must not have recorded any 'windows' use for this user.
        QCOMPARE(query(QString("SELECT count(*) FROM public.feature_usage WHERE uid = '%1' "
                               "AND feature = 'windows'")
                           .arg(uid)),
                 QString("0"));
    }

    // Each demo account gets its own fresh client and app, so the second sign-in does not see the
    // first account's session.
    void demoAccountsSignIn() {
        freshClient();
        MyApp student;
        // Opens the login page directly with the demo number and flags, skipping the onboarding
        // pages.
        student.navigator()->pushAndRemoveAll(new LoginScreen(demoHtno, "", true, true));
        student.show();
        QVERIFY(signIn<StudentMainScreen>(student, "student@valmora.test", "student-demo-pass"));

        freshClient();
        MyApp other;
        other.navigator()->pushAndRemoveAll(new UserRole);
        other.show();
        // Choosing the other role must lead to a login page, which signIn waits for.
        qobject_cast<UserRole*>(other.navigator()->currentPage())->otherChoice()->click();
        QVERIFY(signIn<OtherMainScreen>(other, "other@valmora.test", "other-demo-pass"));
        // Preferences were cleared before this sign-in and no number was typed. The stored number
        // and the false student flag must therefore come from signing in as the other account.
        QCOMPARE(openPreferenceStore()->value(PrefKey::hallTicketNumber).toString(),
                 QString(demoHtno));
        QCOMPARE(openPreferenceStore()->value(PrefKey::isStudent).toBool(), false);
    }
};

QTEST_MAIN(OnboardingJourneyTest)
#include "onboarding_journey_test.moc"
#include "widgets/pressable.h"
