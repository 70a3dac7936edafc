/*
 * Validates the sign-in, sign-up and new-password forms, each check returning the first problem's
 * message or nullopt when everything passes; sign-up reuses sign-in's checks. It also reads the
 * auth service's answers: it turns a sign-up result into a message, decides whether an error means
 * a bad or expired code, and tells whether a user object is confirmed.
 */
#include "core/account_rules.h"

#include <QRegularExpression>

namespace zenmark {

bool isValidEmail(const QString& email) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
    return pattern.match(email).hasMatch();
}

std::optional<QString> checkEmail(const QString& email) {
    if (!isValidEmail(email)) return QString::fromUtf8(AccountText::invalidEmail);
    return std::nullopt;
}

std::optional<QString> checkPassword(const QString& password) {
    // Sign-in accepts three characters; new passwords use minimumNewPasswordLength with the same
    // message.
    if (password.size() < 3) return QString::fromUtf8(AccountText::passwordTooShort);
    return std::nullopt;
}

std::optional<QString> checkSignIn(const QString& email, const QString& password) {
    // The checks run in order, so an email problem hides a password problem.
    if (auto problem = checkEmail(email)) return problem;
    return checkPassword(password);
}

std::optional<QString> checkSignUp(const QString& email, const QString& password,
                                   const QString& confirmation) {
    if (auto problem = checkSignIn(email, password)) return problem;
    if (password != confirmation) return QString::fromUtf8(AccountText::passwordsDiffer);
    return std::nullopt;
}

std::optional<QString> checkNewPassword(const QString& code, const QString& password,
                                        const QString& confirmation) {
    // A code of only whitespace counts as empty; the password is not trimmed.
    if (code.trimmed().isEmpty()) return QString::fromUtf8(AccountText::recoveryCodeEmpty);
    if (password.size() < minimumNewPasswordLength)
        return QString::fromUtf8(AccountText::passwordTooShort);
    if (password != confirmation) return QString::fromUtf8(AccountText::passwordsDiffer);
    return std::nullopt;
}

std::optional<QString> signUpAnswer(const Result<Json>& user) {
    if (!user.ok()) {
        const Error& error = user.error();
        // No HTTP answer at all: the service was not reached.
        if (error.status == 0) return QString::fromUtf8(AccountText::somethingWentWrong);
        // Either the message text, compared case-insensitively, or the error code is enough.
        if (error.message.toLower().contains(QLatin1String("user already registered")) ||
            error.code == QLatin1String("user_already_exists")) {
            return QString::fromUtf8(AccountText::alreadyRegistered);
        }
        return QString::fromUtf8(AccountText::signUpFailed);
    }
    const Json& value = user.value();
    // A successful answer that is not an object is still reported as a failed sign-up.
    if (!value.is_object()) return QString::fromUtf8(AccountText::signUpFailed);
    // The service answers a registered address with a user that has no identities.
    const auto identities = value.find("identities");
    // Only a present, empty array means already registered; a missing or non-array "identities"
    // counts as a new user.
    if (identities != value.end() && identities->is_array() && identities->empty()) {
        return QString::fromUtf8(AccountText::alreadyRegistered);
    }
    return std::nullopt;
}

bool isInvalidOrExpiredCode(const Error& error) {
    // Any 403 counts, whatever its message says.
    if (error.code == QLatin1String("otp_expired") || error.status == 403) return true;
    const QString message = error.message.toLower();
    return message.contains(QLatin1String("invalid token")) ||
           message.contains(QLatin1String("expired or is invalid"));
}

bool isEmailConfirmed(const Json& user) {
    if (!user.is_object()) return false;
    // Either key is enough; a null or empty-string value counts as unconfirmed.
    for (const char* key : {"email_confirmed_at", "confirmed_at"}) {
        const auto found = user.find(key);
        if (found != user.end() && found->is_string() && !found->get<std::string>().empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace zenmark
