// The login form's own checks and the rules that turn the auth service's answers into the
// page's messages.
#include "core/account_rules.h"

#include <QTest>

using namespace zenmark;

Q_DECLARE_METATYPE(zenmark::Error)
Q_DECLARE_METATYPE(zenmark::Json)

namespace {
const QString none;  // "no message": the input passes
}

// Table-driven checks: each _data slot lists inputs with the message expected, and the matching
// slot compares the function's optional message against it, with an empty QString meaning no
// message.
class AccountRulesTest : public QObject {
    Q_OBJECT

  private slots:
    // The card column picks the check: "in" for sign-in, "up" for sign-up, and "new" for a new
    // password set with a recovery code.
    void formChecks_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        const QString ok = "a@b.co";
        // Sign-in takes no confirmation, so the empty fourth column has no effect in sign-in rows.
        QTest::newRow("sign-in passes") << "in" << ok << "abc"
                                        << "" << none;
        QTest::newRow("no at sign") << "in"
                                    << "ab.co"
                                    << "abc"
                                    << "" << AccountText::invalidEmail;
        QTest::newRow("no dot after at") << "in"
                                         << "a@bco"
                                         << "abc"
                                         << "" << AccountText::invalidEmail;
        QTest::newRow("blank inside") << "in"
                                      << "a b@c.de"
                                      << "abc"
                                      << "" << AccountText::invalidEmail;
        QTest::newRow("two at signs") << "in"
                                      << "a@b@c.de"
                                      << "abc"
                                      << "" << AccountText::invalidEmail;
        QTest::newRow("empty e-mail") << "in"
                                      << ""
                                      << "abc"
                                      << "" << AccountText::invalidEmail;
        // A bad e-mail with an empty password yields only the e-mail message, which shows the
        // e-mail is tested before the password.
        QTest::newRow("e-mail is checked first") << "in"
                                                 << "x"
                                                 << ""
                                                 << "" << AccountText::invalidEmail;
        // Two characters are refused at sign-in, while the three of "abc" above pass.
        QTest::newRow("two characters") << "in" << ok << "ab"
                                        << "" << AccountText::passwordTooShort;
        QTest::newRow("sign-up passes") << "up" << ok << "secret"
                                        << "secret" << none;
        // Both entries match, yet the length message wins, so length is checked before agreement.
        QTest::newRow("sign-up short") << "up" << ok << "se"
                                       << "se" << AccountText::passwordTooShort;
        // Passwords compare case-sensitively; a single capital letter makes them differ.
        QTest::newRow("sign-up differs") << "up" << ok << "secret"
                                         << "secreT" << AccountText::passwordsDiffer;
        // In new-password rows the email column carries the recovery code.
        QTest::newRow("new password passes") << "new"
                                             << "123456"
                                             << "secret"
                                             << "secret" << none;
        // A code made only of blanks counts as empty, so the code is trimmed before it is checked.
        QTest::newRow("new password, no code") << "new"
                                               << "  "
                                               << "secret"
                                               << "secret" << AccountText::recoveryCodeEmpty;
        // The service takes no new password under 6 characters, and would refuse it only
        // after the recovery code has been used up.
        QTest::newRow("new password of 5") << "new"
                                           << "123456"
                                           << "abcde"
                                           << "abcde" << AccountText::passwordTooShort;
        QTest::newRow("new password differs") << "new"
                                              << "123456"
                                              << "secret"
                                              << "other" << AccountText::passwordsDiffer;
    }

    // Only one branch runs per row; an unknown card would leave problem empty and could match only
    // rows expecting none.
    void formChecks() {
        QFETCH(QString, card);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        std::optional<QString> problem;
        if (card == "in") problem = checkSignIn(email, password);
        if (card == "up") problem = checkSignUp(email, password, confirmation);
        if (card == "new")
            problem = checkNewPassword(email, password, confirmation);  // email = code
        // value_or(QString()) turns "no problem" into an empty string, which equals none.
        QCOMPARE(problem.value_or(QString()), message);
    }

    // These rows cover successful sign-up calls with different user objects, and failed calls with
    // different errors.
    void signUpAnswers_data() {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<Error>("error");
        QTest::addColumn<Json>("user");
        QTest::addColumn<QString>("message");
        // The new user carries one identity, and the registered user an empty identities list; the
        // empty list is reported as already registered even though the call succeeded.
        const Json newUser = {{"id", "u1"}, {"identities", Json::array({Json{{"id", "i1"}}})}};
        const Json registered = {{"id", "u1"}, {"identities", Json::array()}};
        QTest::newRow("new user") << false << Error{} << newUser << none;
        QTest::newRow("empty identities")
            << false << Error{} << registered << AccountText::alreadyRegistered;
        // A success with a null body gives the generic sign-up failure, not the
        // something-went-wrong text.
        QTest::newRow("no user") << false << Error{} << Json() << AccountText::signUpFailed;
        // Either the message text or the error code can name an existing user; each of these two
        // rows sets only one of them.
        QTest::newRow("error names a registered user")
            << true << Error{"User already registered", 422, ""} << Json()
            << AccountText::alreadyRegistered;
        QTest::newRow("code names an existing user")
            << true << Error{"Conflict", 422, "user_already_exists"} << Json()
            << AccountText::alreadyRegistered;
        // A 500 without those markers falls to the generic failure, while status 0 with a
        // connection message gets the something-went-wrong text.
        QTest::newRow("server fault")
            << true << Error{"Internal error", 500, ""} << Json() << AccountText::signUpFailed;
        QTest::newRow("service unreachable") << true << Error{"Connection refused", 0, ""} << Json()
                                             << AccountText::somethingWentWrong;
    }

    void signUpAnswers() {
        QFETCH(bool, failed);
        QFETCH(Error, error);
        QFETCH(Json, user);
        QFETCH(QString, message);
        // The failed column picks the Result constructor, so a row reads either its Error or its
        // user, never both.
        const Result<Json> answer = failed ? Result<Json>(error) : Result<Json>(user);
        QCOMPARE(signUpAnswer(answer).value_or(QString()), message);
    }

    // Any one of four signals marks a code as invalid or expired: the otp_expired code, status
    // 403, the service's expiry wording, or "invalid token" in any letter case.
    void invalidOrExpiredCodes_data() {
        QTest::addColumn<Error>("error");
        QTest::addColumn<bool>("invalidOrExpired");
        QTest::newRow("otp_expired code") << Error{"whatever", 400, "otp_expired"} << true;
        QTest::newRow("403 from verify") << Error{"Forbidden", 403, ""} << true;
        QTest::newRow("the service's wording")
            << Error{"Token has expired or is invalid", 400, ""} << true;
        QTest::newRow("invalid token, any case") << Error{"INVALID TOKEN", 400, ""} << true;
        // 500 and 0 with unrelated messages are not code errors.
        QTest::newRow("server fault") << Error{"Internal error", 500, ""} << false;
        QTest::newRow("no answer") << Error{"Connection refused", 0, ""} << false;
    }

    void invalidOrExpiredCodes() {
        QFETCH(Error, error);
        QFETCH(bool, invalidOrExpired);
        QCOMPARE(isInvalidOrExpiredCode(error), invalidOrExpired);
    }

    // Confirmed only when email_confirmed_at is present and not null; a null value, a missing key
    // and an empty Json all count as unconfirmed.
    void confirmedAddress() {
        QVERIFY(isEmailConfirmed(Json{{"email_confirmed_at", "2025-01-01T00:00:00Z"}}));
        QVERIFY(!isEmailConfirmed(Json{{"email_confirmed_at", nullptr}}));
        QVERIFY(!isEmailConfirmed(Json{{"email", "a@b.co"}}));
        QVERIFY(!isEmailConfirmed(Json()));
    }
};

QTEST_GUILESS_MAIN(AccountRulesTest)
#include "account_rules_test.moc"
