#pragma once

#include "app/page.h"
#include "pages/onboarding/login_form.h"

#include <QPointer>

#include <optional>

class QStackedWidget;

namespace zenmark {

class OnboardingTopBar;

// Writes the identity of the login page ("hall_ticket_number", "name", "isStudent", in that
// order) to the preference store.
void saveHallTicketNumber(const QString& htno, const QString& name, bool isStudent);
// Writes the remembered login: the e-mail to the preference store first, then the password
// to the credential store (never to the preference store).
void _saveEmailPassword(const QString& email, const QString& password);

// The one page for signing up, confirming the e-mailed code, signing in and recovering a
// password. It records its identity when it opens; a sign-in or a confirmed sign-up code
// counts the use and makes the main screen of the user's kind the only page.
class LoginScreen : public Page {
    Q_OBJECT
  public:
    using Answer = LoginForm::Answer;

    LoginScreen(const QString& htno, const QString& name, bool showIdentityCard, bool isStudent,
                QWidget* parent = nullptr);

    QString htno() const { return htno_; }
    QString name() const { return name_; }
    bool showsIdentityCard() const { return showIdentityCard_; }
    bool isStudent() const { return isStudent_; }

    // The form, once the remembered login has loaded (null before).
    LoginForm* form() const { return form_; }
    QString savedEmail() const { return savedEmail_; }
    QString savedPassword() const { return savedPassword_; }

    // The form's operations; each answers with nothing on success or the message to show.
    void _signIn(const QString& email, const QString& password, Answer answer);
    void _signUp(const QString& email, const QString& password, Answer answer);
    bool _confirmSignupRequired(const QString& email, const QString& password);
    void _confirmSignup(const QString& code, const QString& email, Answer answer);
    void _resendCode(const QString& email, Answer answer);
    void _recoverPassword(const QString& email, Answer answer);
    void _confirmRecover(const QString& code, const QString& email, const QString& newPassword,
                         Answer answer);
    void _setupAuthListener();

    void handleBack() override;

  protected:
    void firstShown() override;

  private:
    void _loadSavedCredentials();
    void showForm();
    void showLoadError(const QString& error);
    QWidget* buildHeader();
    // Makes the main screen of the user's kind the only page, once, after counting the uses.
    void openMainScreen(const QString& uid, const QStringList& features);

    QString htno_;
    QString name_;
    bool showIdentityCard_;
    bool isStudent_;
    QString savedEmail_;
    QString savedPassword_;
    QStackedWidget* body_;
    QPointer<LoginForm> form_;
    int subscription_ = 0;
    bool navigated_ = false;
};

}  // namespace zenmark
