// The login page against the in-process fake server: the identity it records, the form's
// checks, every answer of the account flows, and where a sign-in or a confirmed code leads.
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "config/theme/theme.h"
#include "core/account_rules.h"
#include "core/preference_store.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/onboarding/form_button.h"
#include "pages/onboarding/login_screen.h"
#include "pages/onboarding/onboarding_top_bar.h"
#include "pages/onboarding/user_role.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/rich_text_sizes.h"
#include "support/test_client.h"
#include "support/test_sessions.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/outlined_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

// Registers FakeAnswer as a metatype, which QTest::addColumn requires for the answer columns of
// the data slots.
Q_DECLARE_METATYPE(zenmark::testing::FakeAnswer)

namespace {
using Card = LoginForm::Card;

// The identity given to the student login page in open(true) and expected back in the store and on
// the main screen.
constexpr auto studentHtno = "245022733042";
constexpr auto studentName = "ASHA RAO";
// Usage reports of a student go to this endpoint, those of any other user to otherUsage; init()
// answers both with no content.
constexpr auto studentUsage = "/rest/v1/rpc/increment_feature_usage";
constexpr auto otherUsage = "/rest/v1/rpc/increment_feature_usage_non_student";
constexpr auto signUpPath = "/auth/v1/signup";
constexpr auto verifyPath = "/auth/v1/verify";
constexpr auto tokenPath = "/auth/v1/token";

// An absent key yields an empty QString, because an invalid QVariant converts to an empty string.
QString stored(const char* key) {
    return openPreferenceStore()->value(key).toString();
}

// The text of the message bar on show, or of a plain bar's label.
QString barText(MyApp& app) {
    // Empty when no bar shows or when its content is neither a snack bar nor a label, so exact
    // comparisons keep polling.
    QWidget* content = app.findChild<MessageBarHost*>()->currentContent();
    if (auto* snack = qobject_cast<CustomSnackBar*>(content)) return snack->message();
    if (auto* label = qobject_cast<QLabel*>(content)) return label->text();
    return {};
}

QStringList featuresCounted(const FakeSupabaseServer& server, const QString& path) {
    // The feature_column of every recorded request to the path, in recorded order, for example
    // {"login", "app_launch"}.
    QStringList features;
    for (const RecordedRequest& request : server.requestsTo(path)) {
        features << QString::fromStdString(request.json["feature_column"].get<std::string>());
    }
    return features;
}
}  // namespace

// Each slot opens its own app through open(); init() clears preferences and requests and answers
// the usage endpoints, and cleanup() destroys the app.
class OnboardingLoginTest : public QObject {
    Q_OBJECT

  private:
    FakeSupabaseServer server_;
    std::unique_ptr<MyApp> app_;

    // A student page gets the student number and name with both flags true; the other page gets
    // the demo number, an empty name and both flags false. Returns null if the form never appears,
    // which is why every caller verifies the page.
    LoginScreen* open(bool student = true) {
        app_ = std::make_unique<MyApp>();
        auto* page = student ? new LoginScreen(studentHtno, studentName, true, true)
                             : new LoginScreen(demoHtno(), "", false, false);
        app_->navigator()->pushAndRemoveAll(page);
        app_->show();
        if (!QTest::qWaitFor([page] { return page->form() != nullptr; })) return nullptr;
        return page;
    }

    // The same number the role page's "Other" choice stores.
    static QString demoHtno() { return QStringLiteral("245019660101"); }

    static void fill(LoginScreen* page, Card card, const QString& label, const QString& text) {
        OutlinedTextField* field = page->form()->field(card, label);
        // The label in the failure message names the field that was not found.
        QVERIFY2(field, qPrintable(label));
        field->setText(text);
    }

    static void press(LoginScreen* page, Card card, const QString& label) {
        FormButton* button = page->form()->button(card, label);
        QVERIFY2(button, qPrintable(label));
        button->click();
    }

    // Waits until the form's request has been answered (its message shows or its card moved).
    static bool settled(LoginScreen* page, Card card, const QString& label) {
        // True once the button exists and is no longer busy; false when qWaitFor gives up after
        // its default five seconds.
        return QTest::qWaitFor([&] {
            FormButton* button = page->form()->button(card, label);
            return button && !button->isBusy();
        });
    }

    void goToConfirmationCard(LoginScreen* page) {
        server_.on("POST", signUpPath, 200, makeUser("new-user"));
        page->form()->showCard(Card::SignUp);
        fill(page, Card::SignUp, "Email", "new@example.com");
        fill(page, Card::SignUp, "Password", "secret1");
        fill(page, Card::SignUp, "Confirm Password", "secret1");
        press(page, Card::SignUp, "SUBMIT");
        QVERIFY(QTest::qWaitFor([&] { return page->form()->card() == Card::ConfirmSignUp; }));
    }

  private slots:
    void init() {
        // Cleared so the remembered e-mail starts empty unless a slot sets it, as
        // openingRecordsTheIdentityAndWelcomes does.
        clearPreferenceStore();
        server_.clearRequests();
        installClientFor(server_);
        // Usage endpoints are answered in every slot, so signing in always has somewhere to report
        // to.
        server_.on("POST", studentUsage, FakeAnswer::noContent());
        server_.on("POST", otherUsage, FakeAnswer::noContent());
    }

    void cleanup() { app_.reset(); }

    void openingRecordsTheIdentityAndWelcomes() {
        // Set before open(), so the sign-in card's e-mail field starts with the remembered
        // address.
        openPreferenceStore()->setValue(PrefKey::loginEmail, "remembered@example.com");
        LoginScreen* page = open(true);
        QVERIFY(page);
        QCOMPARE(stored(PrefKey::hallTicketNumber), QString(studentHtno));
        QCOMPARE(stored(PrefKey::name), QString(studentName));
        QCOMPARE(openPreferenceStore()->value(PrefKey::isStudent).toBool(), true);
        QCOMPARE(page->form()->field(Card::SignIn, "Email")->text(),
                 QString("remembered@example.com"));
        // No credential store runs here: the form starts with an empty password.
        QCOMPARE(page->form()->field(Card::SignIn, "Password")->text(), QString());
        QCOMPARE(page->form()->field(Card::SignIn, "Password")->lineEdit()->echoMode(),
                 QLineEdit::Password);
        QVERIFY(page->findChild<QWidget*>("identityChip"));
        QCOMPARE(page->findChild<QLabel*>("identityName")->text(), QString(studentName));
        // "Welcome To " and "Zenmark" at the theme's sizes, not rounded to whole pixels.
        const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
        QLabel* welcome = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->accessibleName() == "Welcome To Zenmark") welcome = label;
        }
        QVERIFY(welcome);
        const QList<double> sizes = richTextPixelSizes(welcome);
        // Two sizes: display24 for "Welcome To " and display28 for "Zenmark", each within 0.01
        // pixels.
        QCOMPARE(sizes.size(), 2);
        QVERIFY2(qAbs(sizes[0] - roles.display24.size) < 0.01,
                 qPrintable(QString::number(sizes[0])));
        QVERIFY2(qAbs(sizes[1] - roles.display28.size) < 0.01,
                 qPrintable(QString::number(sizes[1])));
        // The welcome bar's message is the student's name.
        QVERIFY(QTest::qWaitFor([&] { return barText(*app_) == studentName; }));
        QCOMPARE(page->objectName(), QString("LoginScreen"));
        ZENMARK_VERIFY_ACCESSIBLE(page);
    }

    void fieldsAreFilledWithTheRaisedSurface() {
        LoginScreen* page = open(true);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
        OutlinedTextField* email = page->form()->field(Card::SignIn, "Email");
        // Inside the border, left of the text, halfway down the field.
        const QPoint inside = email->mapTo(app_.get(), QPoint(8, email->height() - 26));
        const QImage shot = app_->grab().toImage();
        // The grab is in device pixels, so the point is scaled by the device pixel ratio; at a
        // ratio of 2, (8, 30) becomes (16, 60).
        QCOMPARE(shot.pixelColor(inside * shot.devicePixelRatio()).rgb(),
                 color(Palette::surfaceRaised).rgb());
    }

    void nonStudentShowsNoIdentityCard() {
        LoginScreen* page = open(false);
        QVERIFY(page);
        QCOMPARE(stored(PrefKey::hallTicketNumber), demoHtno());
        QCOMPARE(stored(PrefKey::name), QString());
        QCOMPARE(openPreferenceStore()->value(PrefKey::isStudent).toBool(), false);
        // A non-student gets no identity chip and no name label, and a welcome bar with a title
        // but an empty message.
        QVERIFY(!page->findChild<QWidget*>("identityChip"));
        QVERIFY(!page->findChild<QLabel*>("identityName"));
        QVERIFY(QTest::qWaitFor([&] {
            auto* snack =
                qobject_cast<CustomSnackBar*>(app_->findChild<MessageBarHost*>()->currentContent());
            return snack && snack->title() == "Welcome To Zenmark" && snack->message().isEmpty();
        }));
    }

    void formChecksSendNothing_data() {
        // The card is stored as an int and turned back with Card(card) in the test.
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("sign-in e-mail") << int(Card::SignIn) << "asha@example"
                                        << "secret"
                                        << "" << AccountText::invalidEmail;
        QTest::newRow("sign-in password") << int(Card::SignIn) << "asha@example.com"
                                          << "se"
                                          << "" << AccountText::passwordTooShort;
        QTest::newRow("sign-up mismatch") << int(Card::SignUp) << "asha@example.com"
                                          << "secret"
                                          << "secrets" << AccountText::passwordsDiffer;
        QTest::newRow("recovery e-mail") << int(Card::Recover) << "asha"
                                         << ""
                                         << "" << AccountText::invalidEmail;
        // The code is not spent on a password the service refuses.
        QTest::newRow("new password of 4") << int(Card::NewPassword) << "654321"
                                           << "abcd"
                                           << "abcd" << AccountText::passwordTooShort;
    }

    void formChecksSendNothing() {
        QFETCH(int, card);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        LoginScreen* page = open();
        QVERIFY(page);
        const auto which = Card(card);
        page->form()->showCard(which);
        const bool newPassword = which == Card::NewPassword;
        const bool confirms = which == Card::SignUp || newPassword;
        // The first column fills "Recovery Code" on the new-password card and "Email" on every
        // other card; Recover has no password field.
        fill(page, which, newPassword ? "Recovery Code" : "Email", email);
        if (which != Card::Recover) fill(page, which, "Password", password);
        if (confirms) fill(page, which, "Confirm Password", confirmation);
        // Enter in the last field submits as the button does.
        OutlinedTextField* last = page->form()->field(which, confirms ? "Confirm Password"
                                                             : which == Card::Recover ? "Email"
                                                                                      : "Password");
        // The last field is Confirm Password on the sign-up and new-password cards, Email on
        // Recover and Password on sign-in; its position is taken before Return.
        last->setFocus();
        const QPoint before = last->mapTo(app_.get(), QPoint(0, 0));
        QTest::keyClick(last->lineEdit(), Qt::Key_Return);
        QCOMPARE(page->form()->messageTitle(), QString("Error"));
        QCOMPARE(page->form()->messageText(), message);
        // The message does not move the form under the pointer.
        QCoreApplication::processEvents();
        QCOMPARE(last->mapTo(app_.get(), QPoint(0, 0)), before);
        // After 100 ms no request of any kind has reached the server.
        QTest::qWait(100);
        QCOMPARE(server_.requests().size(), 0);
        QCOMPARE(stored(PrefKey::loginEmail), QString());  // nothing submitted, nothing saved
    }

    void signUpAnswers_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("refused");
        // The "refused" row points the client at a port where nothing listens; an empty identities
        // list counts as already registered even with a 200.
        QTest::addColumn<QString>("message");  // "" : accepted
        Json registered = makeUser("old-user");
        registered["identities"] = Json::array();
        Json fresh = makeUser("new-user");
        fresh["identities"] = Json::array({Json{{"id", "i1"}}});
        QTest::newRow("accepted") << FakeAnswer::json(200, fresh) << false << "";
        QTest::newRow("empty identities")
            << FakeAnswer::json(200, registered) << false << AccountText::alreadyRegistered;
        QTest::newRow("already registered")
            << FakeAnswer::json(
                   422, Json{{"code", "user_already_exists"}, {"msg", "User already registered"}})
            << false << AccountText::alreadyRegistered;
        QTest::newRow("server fault")
            << FakeAnswer::json(500, Json{{"msg", "boom"}}) << false << AccountText::signUpFailed;
        QTest::newRow("connection refused")
            << FakeAnswer::noContent() << true << AccountText::somethingWentWrong;
    }

    void signUpAnswers() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        server_.on("POST", signUpPath, answer);
        if (refused) {
            // Installing the client a second time with changed settings overrides the one from
            // init(), so the registered answer is never reached.
            installClientFor(server_, [](SupabaseSettings& settings) {
                settings.url = QUrl("http://127.0.0.1:1");  // nothing listens there
            });
        }
        LoginScreen* page = open();
        QVERIFY(page);
        page->form()->showCard(Card::SignUp);
        fill(page, Card::SignUp, "Email", "asha@example.com");
        fill(page, Card::SignUp, "Password", "secret1");
        fill(page, Card::SignUp, "Confirm Password", "secret1");
        press(page, Card::SignUp, "SUBMIT");
        // The button is busy while the request is outstanding.
        QVERIFY(page->form()->button(Card::SignUp, "SUBMIT")->isBusy());
        QVERIFY(settled(page, Card::SignUp, "SUBMIT"));
        // The e-mail is remembered in every row, whether the sign-up was accepted or refused.
        QCOMPARE(stored(PrefKey::loginEmail), QString("asha@example.com"));
        if (message.isEmpty()) {
            QCOMPARE(page->form()->card(), Card::ConfirmSignUp);
            // The bar can take up to six seconds to show.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return barText(*app_).startsWith(
                        "A verification email has been sent to asha@example.com.");
                },
                6000));
        } else {
            QCOMPARE(page->form()->card(), Card::SignUp);
            QCOMPARE(page->form()->messageText(), message);
        }
    }

    void wrongOrExpiredCodes_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("redBar");
        // 403 with otp_expired and an older 400 "Invalid token" both give the invalid-or-expired
        // text and a red bar; a 500 gives a general error and no bar.
        QTest::newRow("otp_expired")
            << FakeAnswer::json(
                   403, Json{{"code", "otp_expired"}, {"msg", "Token has expired or is invalid"}})
            << AccountText::invalidOrExpiredCode << true;
        QTest::newRow("older wording") << FakeAnswer::json(400, Json{{"msg", "Invalid token"}})
                                       << AccountText::invalidOrExpiredCode << true;
        QTest::newRow("server fault") << FakeAnswer::json(500, Json{{"msg", "boom"}})
                                      << AccountText::anErrorOccurred << false;
    }

    void wrongOrExpiredCodes() {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, message);
        QFETCH(bool, redBar);
        LoginScreen* page = open();
        QVERIFY(page);
        goToConfirmationCard(page);
        // Registered only after the confirmation card shows, so the sign-up answer stays in place
        // until then.
        server_.on("POST", verifyPath, answer);
        fill(page, Card::ConfirmSignUp, "Confirmation Code", "123456");
        press(page, Card::ConfirmSignUp, "CONFIRM");
        QVERIFY(settled(page, Card::ConfirmSignUp, "CONFIRM"));
        QCOMPARE(page->form()->messageText(), message);
        QCOMPARE(app_->navigator()->currentPage(), page);
        const Json sent = server_.requestsTo(verifyPath).constFirst().json;
        QCOMPARE(QString::fromStdString(sent["type"].get<std::string>()), QString("signup"));
        QCOMPARE(QString::fromStdString(sent["email"].get<std::string>()),
                 QString("new@example.com"));
        // The red bar queues behind the green one of the sign-up.
        const bool shown = QTest::qWaitFor(
            [&] { return barText(*app_) == AccountText::invalidOrExpiredCodeBar; }, 12000);
        QCOMPARE(shown, redBar);
    }

    void confirmedCodeOpensTheStudentScreenOnce() {
        LoginScreen* page = open();
        QVERIFY(page);
        goToConfirmationCard(page);
        fill(page, Card::ConfirmSignUp, "Confirmation Code", "");
        // An empty code is refused on the form before any verify request is sent.
        press(page, Card::ConfirmSignUp, "CONFIRM");
        QCOMPARE(page->form()->messageText(), QString(AccountText::confirmationCodeEmpty));

        // A session valid for an hour for user "new-user", so that id appears as the uid of the
        // usage report.
        server_.on("POST", verifyPath, 200,
                   makeSessionJson(secondsFromNow(3600), "refresh-1", "new-user"));
        fill(page, Card::ConfirmSignUp, "Confirmation Code", "123456");
        press(page, Card::ConfirmSignUp, "CONFIRM");
        QVERIFY(QTest::qWaitFor(
            [&] { return qobject_cast<StudentMainScreen*>(app_->navigator()->currentPage()); }));
        auto* main = qobject_cast<StudentMainScreen*>(app_->navigator()->currentPage());
        QCOMPARE(main->hallTicketNumber(), QString(studentHtno));
        QCOMPARE(main->name(), QString(studentName));
        // The confirmed code replaces the login page, leaving the main screen alone at depth 1,
        // with the page's identity.
        QCOMPARE(app_->navigator()->depth(), 1);
        QVERIFY(server_.waitForRequestsTo(studentUsage, 2));
        // Waiting past the success sign shows that "login" and "app_launch" are each counted only
        // once.
        QTest::qWait(LoginForm::successSignMs + 200);  // nothing counts twice
        QCOMPARE(featuresCounted(server_, studentUsage), QStringList({"login", "app_launch"}));
        const Json report = server_.requestsTo(studentUsage).constFirst().json;
        // The first report matches exactly: the hall ticket, the new user's id and "login", with
        // no other keys.
        QCOMPARE_JSON(
            report,
            Json({{"htno", studentHtno}, {"uid", "new-user"}, {"feature_column", "login"}}));
    }

    void wrongPasswordKeepsTheFormAndRemembersTheLogin() {
        // A 400 invalid_grant keeps the form on the page, keeps the typed e-mail and still
        // remembers it.
        server_.on(
            "POST", tokenPath, 400,
            Json{{"error", "invalid_grant"}, {"error_description", "Invalid login credentials"}});
        LoginScreen* page = open();
        QVERIFY(page);
        fill(page, Card::SignIn, "Email", "asha@example.com");
        fill(page, Card::SignIn, "Password", "wrong-one");
        press(page, Card::SignIn, "LOGIN");
        QVERIFY(settled(page, Card::SignIn, "LOGIN"));
        QCOMPARE(page->form()->messageText(), QString(AccountText::signInFailed));
        QCOMPARE(page->form()->field(Card::SignIn, "Email")->text(), QString("asha@example.com"));
        QCOMPARE(stored(PrefKey::loginEmail), QString("asha@example.com"));
        QCOMPARE(app_->navigator()->currentPage(), page);
    }

    void signInOpensTheMainScreenOfTheUsersKind_data() {
        QTest::addColumn<bool>("student");
        QTest::newRow("student") << true;
        QTest::newRow("other") << false;
    }

    void signInOpensTheMainScreenOfTheUsersKind() {
        QFETCH(bool, student);
        // The session carries no user id here, so reports use testUserId.
        server_.on("POST", tokenPath, 200, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        LoginScreen* page = open(student);
        QVERIFY(page);
        fill(page, Card::SignIn, "Email", testEmail);
        fill(page, Card::SignIn, "Password", "secret1");
        press(page, Card::SignIn, "LOGIN");
        QVERIFY(QTest::qWaitFor([&] { return app_->navigator()->currentPage() != page; }));
        Page* landed = app_->navigator()->currentPage();
        QCOMPARE(landed->pageName(),
                 student ? QString("StudentMainScreen") : QString("OtherMainScreen"));
        // The main screen replaces the login page, leaving depth 1.
        QCOMPARE(app_->navigator()->depth(), 1);  // back cannot reach the login page

        const QString usage = student ? studentUsage : otherUsage;
        // Three features counted, in order; only the student's first report carries an "htno" key.
        QVERIFY(server_.waitForRequestsTo(usage, 3));
        QTest::qWait(200);
        QCOMPARE(featuresCounted(server_, usage), QStringList({"login", "app_launch", "windows"}));
        const Json first = server_.requestsTo(usage).constFirst().json;
        QCOMPARE(first.contains("htno"), student);
        QCOMPARE(QString::fromStdString(first["uid"].get<std::string>()), QString(testUserId));
        QCOMPARE(openPreferenceStore()->value(PrefKey::isStudent).toBool(), student);
    }

    void theIdentityIsTheOneOfThePageSignedInOn() {
        server_.on("POST", tokenPath, 200, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        LoginScreen* page = open(true);
        QVERIFY(page);
        // A detour through the corner icon to the "Other" login page, then back.
        page->findChild<OnboardingTopBar*>()->iconButton()->click();
        auto* role = qobject_cast<UserRole*>(app_->navigator()->currentPage());
        QVERIFY(role);
        role->otherChoice()->click();
        QVERIFY(QTest::qWaitFor([&] { return stored(PrefKey::hallTicketNumber) == demoHtno(); }));
        app_->back();
        QCOMPARE(app_->navigator()->currentPage(), page);

        fill(page, Card::SignIn, "Email", testEmail);
        fill(page, Card::SignIn, "Password", "secret1");
        press(page, Card::SignIn, "LOGIN");
        QVERIFY(QTest::qWaitFor(
            [&] { return qobject_cast<StudentMainScreen*>(app_->navigator()->currentPage()); }));
        // Signing in on the student's page writes that page's identity back over the demo one.
        QCOMPARE(stored(PrefKey::hallTicketNumber), QString(studentHtno));
        QCOMPARE(stored(PrefKey::name), QString(studentName));
        QCOMPARE(openPreferenceStore()->value(PrefKey::isStudent).toBool(), true);
    }

    void resendNeedsAnEmail() {
        LoginScreen* page = open();
        QVERIFY(page);
        // Starts as a value no callback would give, so the check fails if the callback is never
        // called.
        std::optional<QString> answer = QString("not answered");
        // The empty-address answer arrives synchronously, before any wait, and no resend request
        // is sent.
        page->_resendCode("", [&](std::optional<QString> a) { answer = a; });
        QCOMPARE(answer.value_or(""), QString(AccountText::emailRequiredForResend));
        QTest::qWait(100);
        QCOMPARE(server_.countTo("/auth/v1/resend"), 0);

        server_.on("POST", "/auth/v1/resend", 200, Json::object());
        goToConfirmationCard(page);
        // With an address in place through the confirmation card, "Resend Code" sends exactly one
        // request.
        press(page, Card::ConfirmSignUp, "Resend Code");
        QVERIFY(settled(page, Card::ConfirmSignUp, "Resend Code"));
        QCOMPARE(page->form()->messageText(), QString("A new email has been sent."));
        QCOMPARE(server_.countTo("/auth/v1/resend"), 1);
    }

    void recoveryChangesThePasswordWithoutNavigating() {
        server_.on("POST", "/auth/v1/recover", 200, Json::object());
        server_.on("POST", verifyPath, 200, makeSessionJson(secondsFromNow(3600), "refresh-r"));
        server_.on("PUT", "/auth/v1/user", 200, makeUser());
        // The token endpoint answers too, so a sign-in after the recovery would succeed; staying
        // on the page shows none was attempted.
        server_.on("POST", tokenPath, 200, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        LoginScreen* page = open();
        QVERIFY(page);
        fill(page, Card::SignIn, "Email", testEmail);
        // "Forgot Password?" carries the sign-in e-mail over to the recovery card.
        press(page, Card::SignIn, "Forgot Password?");
        QCOMPARE(page->form()->card(), Card::Recover);
        QCOMPARE(page->form()->field(Card::Recover, "Email")->text(), QString(testEmail));
        press(page, Card::Recover, "RECOVER");
        QVERIFY(QTest::qWaitFor([&] { return page->form()->card() == Card::NewPassword; }));
        QCOMPARE(
            server_.requestsTo("/auth/v1/recover").constFirst().query.queryItemValue("redirect_to"),
            QString("zenmark://reset-password"));

        fill(page, Card::NewPassword, "Recovery Code", "654321");
        fill(page, Card::NewPassword, "Password", "better-secret");
        fill(page, Card::NewPassword, "Confirm Password", "better-secret");
        press(page, Card::NewPassword, "SET PASSWORD");
        // The code is verified with type "recovery" and the new password is sent with PUT, then
        // the form returns to the sign-in card.
        QVERIFY(QTest::qWaitFor([&] { return page->form()->card() == Card::SignIn; }));
        QCOMPARE(page->form()->messageText(), QString("Password recovered."));
        QCOMPARE(QString::fromStdString(
                     server_.requestsTo(verifyPath).constFirst().json["type"].get<std::string>()),
                 QString("recovery"));
        QCOMPARE(QString::fromStdString(server_.requestsTo("/auth/v1/user")
                                            .constFirst()
                                            .json["password"]
                                            .get<std::string>()),
                 QString("better-secret"));
        // Waiting past the success sign shows that the page stays and that no usage is counted.
        QTest::qWait(LoginForm::successSignMs + 300);
        QCOMPARE(app_->navigator()->currentPage(), page);
        QCOMPARE(server_.countTo(studentUsage), 0);
    }

    void failedRecoveryCodeAnswersTheFixedText() {
        server_.on("POST", "/auth/v1/recover", 200, Json::object());
        // The recovery code is refused with otp_expired; the form shows the fixed recovery text,
        // and the user endpoint is never called.
        server_.on("POST", verifyPath, 403,
                   Json{{"code", "otp_expired"}, {"msg", "Token has expired or is invalid"}});
        LoginScreen* page = open();
        QVERIFY(page);
        page->form()->showCard(Card::Recover);
        fill(page, Card::Recover, "Email", testEmail);
        press(page, Card::Recover, "RECOVER");
        QVERIFY(QTest::qWaitFor([&] { return page->form()->card() == Card::NewPassword; }));
        fill(page, Card::NewPassword, "Recovery Code", "000000");
        fill(page, Card::NewPassword, "Password", "better-secret");
        fill(page, Card::NewPassword, "Confirm Password", "better-secret");
        press(page, Card::NewPassword, "SET PASSWORD");
        QVERIFY(settled(page, Card::NewPassword, "SET PASSWORD"));
        QCOMPARE(page->form()->messageText(), QString(AccountText::recoveryFailed));
        QCOMPARE(server_.countTo("/auth/v1/user"), 0);
    }
};

// Generates main() for this test object; the .moc include compiles the meta-object of the Q_OBJECT
// class defined in this file.
QTEST_MAIN(OnboardingLoginTest)
#include "onboarding_login_test.moc"
#include "widgets/pressable.h"
