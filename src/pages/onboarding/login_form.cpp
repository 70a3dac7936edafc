/*
 * Builds the login form's five cards (sign in, sign up, confirm sign-up, recover and new password)
 * and runs the requests behind them. Every field and button is registered in fields_ and buttons_
 * under its card and label, and the submit methods look them up by the same pair, so a label must
 * match in both places. Each submit checks its input locally, then goes through run. run marks the
 * button busy, calls the matching Operations function, and on the answer shows an error under the
 * cards or runs a success step. The success steps carry state between cards: signUpEmail_ feeds
 * confirm and resend, and recoveryEmail_ feeds the new-password request and refills sign-in.
 */
#include "pages/onboarding/login_form.h"

#include "config/theme/theme.h"
#include "core/account_rules.h"
#include "pages/onboarding/form_button.h"
#include "widgets/outlined_text_field.h"
#include "widgets/plain_label.h"
#include "widgets/rounded_surface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace zenmark {
namespace {

// Inner padding, in pixels, on all four sides of every card.
constexpr int cardPadding = 20;

// A card's face: `surface`, rounded.
class CardFace : public RoundedSurface {
  public:
    // Each card gets a QVBoxLayout here, and layoutOf depends on that.
    CardFace() : RoundedSurface(Radius::formCard) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
        layout->setSpacing(12);
    }
};

// The static_cast is valid only for widgets whose layout is a QVBoxLayout, which holds for every
// CardFace.
QVBoxLayout* layoutOf(QWidget* widget) {
    return static_cast<QVBoxLayout*>(widget->layout());
}

// Converts the UTF-8 C strings used by AccountText messages.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
}  // namespace

LoginForm::LoginForm(QWidget* header, const QString& email, const QString& password,
                     Operations operations, QWidget* parent)
    : QWidget(parent),
      operations_(std::move(operations)),
      cards_(new QWidget(this)),
      messageTitle_(plainLabel({}, this)),
      messageText_(plainLabel({}, this)),
      initialEmail_(email),
      initialPassword_(password) {
    setObjectName(QStringLiteral("LoginForm"));
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The header is optional; a null header adds nothing above the cards.
    if (header) layout->addWidget(header);

    // All five cards are built up front; the lambdas in their buttons look up fields of other
    // cards, so every card must exist before any button is pressed.
    cardWidgets_[Card::SignIn] = buildSignIn();
    cardWidgets_[Card::SignUp] = buildSignUp();
    cardWidgets_[Card::ConfirmSignUp] = buildConfirmSignUp();
    cardWidgets_[Card::Recover] = buildRecover();
    cardWidgets_[Card::NewPassword] = buildNewPassword();
    // One card shows at a time; the hidden ones take no room.
    auto* stack = new QVBoxLayout(cards_);
    stack->setContentsMargins(0, 0, 0, 0);
    // Every card sits in the same layout; showCard hides all but one.
    for (const auto& [card, widget] : cardWidgets_) stack->addWidget(widget);
    layout->addWidget(cards_);
    // The message goes under the card: shown above it, it would push the card's fields and
    // buttons down under the pointer.
    messageTitle_->setFont(text.body10.font(true));
    messageText_->setFont(text.body10.font());
    messageText_->setWordWrap(true);
    // Both message labels start hidden and appear only through showError or showSuccess.
    for (QLabel* label : {messageTitle_, messageText_}) {
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        layout->addWidget(label);
    }
    // The final stretch keeps the cards and message at the top when the form has spare height.
    layout->addStretch(1);
    // The form is not visible yet during construction, so this sets the card but focuses nothing.
    showCard(Card::SignIn);
}

QWidget* LoginForm::cardWidget(Card card) const {
    return cardWidgets_.at(card);
}

void LoginForm::showCard(Card card) {
    card_ = card;
    // Exactly one card is visible: the one whose key matches.
    for (const auto& [key, widget] : cardWidgets_) widget->setVisible(key == card);
    // Keyboard users carry on in the new card's first field.
    if (isVisible()) {
        if (auto* first = cardWidgets_.at(card)->findChild<OutlinedTextField*>()) first->setFocus();
    }
}

QString LoginForm::messageTitle() const {
    // A hidden label reports an empty message even though clearMessage leaves its old text in
    // place.
    return messageTitle_->isHidden() ? QString() : messageTitle_->text();
}

QString LoginForm::messageText() const {
    return messageText_->isHidden() ? QString() : messageText_->text();
}

OutlinedTextField* LoginForm::field(Card card, const QString& label) const {
    const auto found = fields_.find({card, label});
    // Returns null for an unknown card and label pair; the internal callers dereference the result
    // directly, so their labels must match those registered in the build methods.
    return found == fields_.end() ? nullptr : found->second;
}

FormButton* LoginForm::button(Card card, const QString& label) const {
    const auto found = buttons_.find({card, label});
    return found == buttons_.end() ? nullptr : found->second;
}

OutlinedTextField* LoginForm::addField(Card card, QWidget* cardWidget, const QString& label,
                                       bool obscured) {
    OutlinedTextField::Options options;
    options.label = label;
    options.obscured = obscured;
    options.fill = color(Palette::surfaceRaised);
    auto* field = new OutlinedTextField(options);
    field->lineEdit()->setAccessibleName(label);
    field->setAccessibleName(label);
    layoutOf(cardWidget)->addWidget(field);
    // Registering the same card and label twice replaces the earlier entry in the lookup.
    fields_[{card, label}] = field;
    return field;
}

FormButton* LoginForm::addButton(Card card, QWidget* cardWidget, const QString& label, bool filled,
                                 std::function<void()> action) {
    auto* button =
        new FormButton(label, filled ? FormButton::Kind::Filled : FormButton::Kind::Flat);
    button->setOnPressed(std::move(action));
    // A filled button spans the card's width, while a flat one stays at its hinted width, centred.
    layoutOf(cardWidget)->addWidget(button, 0, filled ? Qt::Alignment() : Qt::AlignHCenter);
    buttons_[{card, label}] = button;
    return button;
}

QLabel* LoginForm::addText(QWidget* cardWidget, const QString& content, bool heading) {
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* label = plainLabel(content);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Headings use bold headline16, and other text uses regular headline14.
    label->setFont(heading ? roles.headline16.font(true) : roles.headline14.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
    label->setPalette(palette);
    layoutOf(cardWidget)->addWidget(label);
    return label;
}

QWidget* LoginForm::buildSignIn() {
    auto* card = new CardFace;
    auto* email = addField(Card::SignIn, card, QStringLiteral("Email"), false);
    auto* password = addField(Card::SignIn, card, QStringLiteral("Password"), true);
    // The sign-in fields start with the email and password given to the constructor.
    email->setText(initialEmail_);
    password->setText(initialPassword_);
    // Carries the typed email over to the recovery card, so the user need not type it again.
    addButton(Card::SignIn, card, QStringLiteral("Forgot Password?"), false, [this] {
        field(Card::Recover, QStringLiteral("Email"))
            ->setText(field(Card::SignIn, QStringLiteral("Email"))->text());
        clearMessage();
        showCard(Card::Recover);
    });
    addButton(Card::SignIn, card, QStringLiteral("LOGIN"), true, [this] { submitSignIn(); });
    addButton(Card::SignIn, card, QStringLiteral("SIGNUP"), false, [this] {
        field(Card::SignUp, QStringLiteral("Email"))
            ->setText(field(Card::SignIn, QStringLiteral("Email"))->text());
        clearMessage();
        showCard(Card::SignUp);
    });
    // Pressing Enter moves from email to password, and Enter in the password field submits.
    connect(email, &OutlinedTextField::submitted, this, [password] { password->setFocus(); });
    connect(password, &OutlinedTextField::submitted, this, &LoginForm::submitSignIn);
    return card;
}

QWidget* LoginForm::buildSignUp() {
    auto* card = new CardFace;
    addText(card, QStringLiteral("Please fill in this form to complete the signup"), true);
    auto* email = addField(Card::SignUp, card, QStringLiteral("Email"), false);
    auto* password = addField(Card::SignUp, card, QStringLiteral("Password"), true);
    auto* confirmation = addField(Card::SignUp, card, QStringLiteral("Confirm Password"), true);
    addButton(Card::SignUp, card, QStringLiteral("SUBMIT"), true, [this] { submitSignUp(); });
    // Going back clears any message so it does not appear under the sign-in card.
    addButton(Card::SignUp, card, QStringLiteral("BACK"), false, [this] {
        clearMessage();
        showCard(Card::SignIn);
    });
    connect(email, &OutlinedTextField::submitted, this, [password] { password->setFocus(); });
    connect(password, &OutlinedTextField::submitted, this,
            [confirmation] { confirmation->setFocus(); });
    connect(confirmation, &OutlinedTextField::submitted, this, &LoginForm::submitSignUp);
    return card;
}

QWidget* LoginForm::buildConfirmSignUp() {
    auto* card = new CardFace;
    addText(card,
            QStringLiteral("A confirmation code was sent to your email. Please enter the code to "
                           "confirm your account."),
            false);
    auto* code = addField(Card::ConfirmSignUp, card, QStringLiteral("Confirmation Code"), false);
    addButton(Card::ConfirmSignUp, card, QStringLiteral("CONFIRM"), true,
              [this] { submitConfirmation(); });
    addButton(Card::ConfirmSignUp, card, QStringLiteral("Resend Code"), false,
              [this] { resend(); });
    addButton(Card::ConfirmSignUp, card, QStringLiteral("BACK"), false, [this] {
        clearMessage();
        showCard(Card::SignIn);
    });
    connect(code, &OutlinedTextField::submitted, this, &LoginForm::submitConfirmation);
    return card;
}

QWidget* LoginForm::buildRecover() {
    auto* card = new CardFace;
    addText(card, QStringLiteral("Reset your password here"), true);
    addText(card, QStringLiteral("We will send a password recovery code to your email."), false);
    auto* email = addField(Card::Recover, card, QStringLiteral("Email"), false);
    addButton(Card::Recover, card, QStringLiteral("RECOVER"), true, [this] { submitRecovery(); });
    addButton(Card::Recover, card, QStringLiteral("BACK"), false, [this] {
        clearMessage();
        showCard(Card::SignIn);
    });
    connect(email, &OutlinedTextField::submitted, this, &LoginForm::submitRecovery);
    return card;
}

QWidget* LoginForm::buildNewPassword() {
    auto* card = new CardFace;
    addText(card, QStringLiteral("The recovery code to set a new password was sent to your email."),
            false);
    auto* code = addField(Card::NewPassword, card, QStringLiteral("Recovery Code"), false);
    auto* password = addField(Card::NewPassword, card, QStringLiteral("Password"), true);
    auto* confirmation =
        addField(Card::NewPassword, card, QStringLiteral("Confirm Password"), true);
    addButton(Card::NewPassword, card, QStringLiteral("SET PASSWORD"), true,
              [this] { submitNewPassword(); });
    addButton(Card::NewPassword, card, QStringLiteral("BACK"), false, [this] {
        clearMessage();
        showCard(Card::SignIn);
    });
    connect(code, &OutlinedTextField::submitted, this, [password] { password->setFocus(); });
    connect(password, &OutlinedTextField::submitted, this,
            [confirmation] { confirmation->setFocus(); });
    connect(confirmation, &OutlinedTextField::submitted, this, &LoginForm::submitNewPassword);
    return card;
}

void LoginForm::run(FormButton* button, const std::function<void(Answer)>& start,
                    std::function<void()> onSuccess) {
    if (button->isBusy()) return;  // one request per card at a time
    clearMessage();
    button->setBusy(true);
    // The answer can arrive after the form or the button is destroyed; the QPointers turn null in
    // that case and the callback checks them.
    QPointer<LoginForm> self(this);
    QPointer<FormButton> guard(button);
    start([self, guard, onSuccess = std::move(onSuccess)](std::optional<QString> problem) {
        if (!self) return;
        // Busy is cleared before the error or success step, which re-enables the button so it can
        // be pressed again.
        if (guard) guard->setBusy(false);
        // An empty optional means success, and a string is the error to show.
        if (problem) {
            self->showError(*problem);
            return;
        }
        if (onSuccess) onSuccess();
    });
}

void LoginForm::submitSignIn() {
    const QString email = field(Card::SignIn, QStringLiteral("Email"))->text();
    const QString password = field(Card::SignIn, QStringLiteral("Password"))->text();
    // A failed local check shows the error and sends no request.
    if (auto problem = checkSignIn(email, password)) return showError(*problem);
    FormButton* login = button(Card::SignIn, QStringLiteral("LOGIN"));
    run(
        login,
        [this, email, password](Answer answer) {
            operations_.signIn(email, password, std::move(answer));
        },
        [this, login] {
            // A short success sign, then the page takes over.
            login->setSucceeded(true);
            // setBusy(false) has just re-enabled the button; disabling it again keeps it from
            // being pressed during the success sign.
            login->setEnabled(false);
            // The timer is tied to the form, so signInSucceeded is not called if the form is
            // destroyed before the delay ends.
            QTimer::singleShot(successSignMs, this, [this] {
                if (operations_.signInSucceeded) operations_.signInSucceeded();
            });
        });
}

void LoginForm::submitSignUp() {
    const QString email = field(Card::SignUp, QStringLiteral("Email"))->text();
    const QString password = field(Card::SignUp, QStringLiteral("Password"))->text();
    const QString confirmation = field(Card::SignUp, QStringLiteral("Confirm Password"))->text();
    if (auto problem = checkSignUp(email, password, confirmation)) return showError(*problem);
    run(
        button(Card::SignUp, QStringLiteral("SUBMIT")),
        [this, email, password](Answer answer) {
            operations_.signUp(email, password, std::move(answer));
        },
        [this, email, password] {
            // Stored before the confirmation check, because the confirm and resend requests both
            // read it.
            signUpEmail_ = email;
            // The form moves to the confirmation card only when the callback exists and returns
            // true; otherwise it stays on sign up with no message.
            if (operations_.confirmSignupRequired &&
                operations_.confirmSignupRequired(email, password)) {
                // Clears any code left from an earlier attempt.
                field(Card::ConfirmSignUp, QStringLiteral("Confirmation Code"))->setText({});
                showCard(Card::ConfirmSignUp);
            }
        });
}

void LoginForm::submitConfirmation() {
    // Surrounding spaces are trimmed, so a code made only of spaces counts as empty.
    const QString code =
        field(Card::ConfirmSignUp, QStringLiteral("Confirmation Code"))->text().trimmed();
    if (code.isEmpty()) return showError(text(AccountText::confirmationCodeEmpty));
    run(
        button(Card::ConfirmSignUp, QStringLiteral("CONFIRM")),
        [this, code](Answer answer) {
            // signUpEmail_ is read when the request starts and holds the email of the last
            // successful sign-up.
            operations_.confirmSignup(code, signUpEmail_, std::move(answer));
        },
        [this] { showSuccess(QStringLiteral("Account confirmed.")); });
}

void LoginForm::resend() {
    // Resend has no local check and uses signUpEmail_ as it is.
    run(
        button(Card::ConfirmSignUp, QStringLiteral("Resend Code")),
        [this](Answer answer) { operations_.resendCode(signUpEmail_, std::move(answer)); },
        [this] { showSuccess(QStringLiteral("A new email has been sent.")); });
}

void LoginForm::submitRecovery() {
    const QString email = field(Card::Recover, QStringLiteral("Email"))->text();
    if (auto problem = checkEmail(email)) return showError(*problem);
    run(
        button(Card::Recover, QStringLiteral("RECOVER")),
        [this, email](Answer answer) { operations_.recoverPassword(email, std::move(answer)); },
        [this, email] {
            // Kept so that both the new-password request and the return to sign-in use the email
            // the code was sent to.
            recoveryEmail_ = email;
            // Clears all three fields so values from an earlier recovery are not reused.
            for (const char* label : {"Recovery Code", "Password", "Confirm Password"}) {
                field(Card::NewPassword, QString::fromLatin1(label))->setText({});
            }
            showCard(Card::NewPassword);
            // The message is shown after the card switch; showCard does not clear it, so it stays
            // under the new card.
            showSuccess(QStringLiteral("An email has been sent"));
        });
}

void LoginForm::submitNewPassword() {
    const QString code =
        field(Card::NewPassword, QStringLiteral("Recovery Code"))->text().trimmed();
    const QString password = field(Card::NewPassword, QStringLiteral("Password"))->text();
    const QString confirmation =
        field(Card::NewPassword, QStringLiteral("Confirm Password"))->text();
    // The code, password and confirmation are checked together before any request is sent.
    if (auto problem = checkNewPassword(code, password, confirmation)) return showError(*problem);
    run(
        button(Card::NewPassword, QStringLiteral("SET PASSWORD")),
        [this, code, password](Answer answer) {
            // The code and new password are sent with recoveryEmail_, not with the email typed on
            // any card.
            operations_.confirmRecover(code, recoveryEmail_, password, std::move(answer));
        },
        [this] {
            // Returns to sign-in with the recovered email filled in and the password field empty.
            field(Card::SignIn, QStringLiteral("Email"))->setText(recoveryEmail_);
            field(Card::SignIn, QStringLiteral("Password"))->setText({});
            showCard(Card::SignIn);
            showSuccess(QStringLiteral("Password recovered."));
        });
}

void LoginForm::showError(const QString& message) {
    messageTitle_->setText(QStringLiteral("Error"));
    messageText_->setText(message);
    for (QLabel* label : {messageTitle_, messageText_}) {
        QPalette palette = label->palette();
        // Both labels are recoloured on each call, because showSuccess may have turned them green
        // before.
        palette.setColor(QPalette::WindowText, color(Palette::alertRed));
        label->setPalette(palette);
        label->show();
    }
    // The accessible name adds the kind of message, which the visible text shows only in the title
    // label.
    messageText_->setAccessibleName(QStringLiteral("Error: ") + message);
}

void LoginForm::showSuccess(const QString& message) {
    messageTitle_->setText(QStringLiteral("Success"));
    messageText_->setText(message);
    for (QLabel* label : {messageTitle_, messageText_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color(Palette::brandGreen));
        label->setPalette(palette);
        label->show();
    }
    // Mirrors showError, with brandGreen and a "Success: " prefix.
    messageText_->setAccessibleName(QStringLiteral("Success: ") + message);
}

void LoginForm::clearMessage() {
    // Only hides the labels; their text remains until the next showError or showSuccess.
    messageTitle_->hide();
    messageText_->hide();
}

}  // namespace zenmark
