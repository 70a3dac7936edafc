#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>

#include <optional>

namespace zenmark {

// The fixed texts of the login page's answers and checks.
namespace AccountText {
inline constexpr auto invalidEmail = "Invalid email!";
inline constexpr auto passwordTooShort = "Password is too short!";
inline constexpr auto passwordsDiffer = "Password do not match!";
inline constexpr auto confirmationCodeEmpty = "Confirmation code is empty";
inline constexpr auto recoveryCodeEmpty = "Recovery code is empty";
inline constexpr auto signInFailed =
    "Invalid email or password. Please check your credentials and try again.";
inline constexpr auto signUpFailed = "Something went wrong during sign-up. Please try again later.";
inline constexpr auto alreadyRegistered =
    "This email is already registered. Please log in instead.";
inline constexpr auto somethingWentWrong = "Something went wrong. Please try again later.";
inline constexpr auto confirmationFailed = "Email confirmation failed. Please try again.";
inline constexpr auto invalidOrExpiredCode = "Invalid or expired token. Please request a new code.";
inline constexpr auto invalidOrExpiredCodeBar =
    "The verification code is invalid or has expired. Please request a new code.";
inline constexpr auto anErrorOccurred = "An error occurred";
inline constexpr auto emailRequiredForResend = "Email is required to resend the verification code.";
inline constexpr auto resendFailed = "An error occurred while resending the verification email";
inline constexpr auto passwordNotUpdated = "Failed to update the password. Please try again.";
inline constexpr auto recoveryFailed =
    "Failed to update password. Please ensure the code is correct and your password is at least "
    "6 characters long.";
inline constexpr auto passwordUpdated = "Your password has been updated successfully.";
}  // namespace AccountText

// The form's own checks; each gives the message to show, or nothing when the input passes.
// An address is something, "@", something, a dot and something, without blanks.
bool isValidEmail(const QString& email);
std::optional<QString> checkEmail(const QString& email);
std::optional<QString> checkPassword(const QString& password);  // at least 3 characters
std::optional<QString> checkSignIn(const QString& email, const QString& password);
std::optional<QString> checkSignUp(const QString& email, const QString& password,
                                   const QString& confirmation);
// The recovery card checks the service's own minimum before the code is spent on a
// password the service would refuse.
inline constexpr int minimumNewPasswordLength = 6;
std::optional<QString> checkNewPassword(const QString& code, const QString& password,
                                        const QString& confirmation);

// How a sign-up ended, as the page answers it: nothing on success, else the message.
// `user` is the user object of a successful answer (null when the answer held none).
std::optional<QString> signUpAnswer(const Result<Json>& user);

// A one-time code the service refused as wrong or out of date. The service says so with the
// code "otp_expired" and a 403; older wordings say "invalid token" or "expired or is invalid".
bool isInvalidOrExpiredCode(const Error& error);

// The signed-in user's address has been confirmed.
bool isEmailConfirmed(const Json& user);

}  // namespace zenmark
