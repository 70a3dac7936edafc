#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLabel;

namespace zenmark {

class FormButton;
class OutlinedTextField;

// The e-mail and password form of the login page: five cards (sign in, sign up, sign-up
// code, recovery request, recovery code with a new password) with the form's own checks.
// Every request goes to an operation of the page, which answers with nothing on success or a
// message to show; until it answers, the card's submit button is busy and takes no presses.
class LoginForm : public QWidget {
    Q_OBJECT
  public:
    enum class Card { SignIn, SignUp, ConfirmSignUp, Recover, NewPassword };

    // The page's answer: nothing on success, else the message the form shows.
    using Answer = std::function<void(std::optional<QString>)>;

    struct Operations {
        std::function<void(const QString& email, const QString& password, Answer)> signIn;
        std::function<void(const QString& email, const QString& password, Answer)> signUp;
        // true: go on to the code card.
        std::function<bool(const QString& email, const QString& password)> confirmSignupRequired;
        std::function<void(const QString& code, const QString& email, Answer)> confirmSignup;
        std::function<void(const QString& email, Answer)> resendCode;
        std::function<void(const QString& email, Answer)> recoverPassword;
        std::function<void(const QString& code, const QString& email, const QString& password,
                           Answer)>
            confirmRecover;
        // After the short success sign of a sign-in.
        std::function<void()> signInSucceeded;
    };

    LoginForm(QWidget* header, const QString& email, const QString& password, Operations operations,
              QWidget* parent = nullptr);

    Card card() const { return card_; }
    void showCard(Card card);
    QWidget* cardWidget(Card card) const;

    // The message under the header: its title ("Error" or "Success") and text.
    QString messageTitle() const;
    QString messageText() const;

    // A card's field by its label ("Email", "Password", ...) and button by its text.
    OutlinedTextField* field(Card card, const QString& label) const;
    FormButton* button(Card card, const QString& label) const;

    static constexpr int successSignMs = 700;

  private:
    QWidget* buildSignIn();
    QWidget* buildSignUp();
    QWidget* buildConfirmSignUp();
    QWidget* buildRecover();
    QWidget* buildNewPassword();

    OutlinedTextField* addField(Card card, QWidget* cardWidget, const QString& label,
                                bool obscured);
    FormButton* addButton(Card card, QWidget* cardWidget, const QString& label, bool filled,
                          std::function<void()> action);
    QLabel* addText(QWidget* cardWidget, const QString& text, bool heading);

    void submitSignIn();
    void submitSignUp();
    void submitConfirmation();
    void resend();
    void submitRecovery();
    void submitNewPassword();

    void showError(const QString& text);
    void showSuccess(const QString& text);
    void clearMessage();
    // Runs `start` with the button busy; the answer frees it again.
    void run(FormButton* button, const std::function<void(Answer)>& start,
             std::function<void()> onSuccess);

    Operations operations_;
    QWidget* cards_;
    QLabel* messageTitle_;
    QLabel* messageText_;
    Card card_ = Card::SignIn;
    std::map<Card, QWidget*> cardWidgets_;
    std::map<std::pair<Card, QString>, OutlinedTextField*> fields_;
    std::map<std::pair<Card, QString>, FormButton*> buttons_;
    QString signUpEmail_;
    QString recoveryEmail_;
    QString initialEmail_;
    QString initialPassword_;
};

}  // namespace zenmark
