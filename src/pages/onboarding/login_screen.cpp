/*
 * Builds the login page and connects its form to the account service. The page starts on a turning
 * circle, records the hall ticket identity, then reads the remembered e-mail from the preference
 * store and the password from the credential store; only after both are read does it swap the
 * circle for a scrolling LoginForm. Each form request is routed to one of the page's operations,
 * which calls the auth client and answers the form with nothing or a message. A confirmed sign-up
 * code, or a SignedIn event seen by the listener set up after a sign-in, leads to openMainScreen,
 * which guards `navigated_` so that only the first path replaces the page stack.
 */
#include "pages/onboarding/login_screen.h"
#include "config/theme/motion.h"

#include "app/credential_store.h"
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/supabase_client.h"
#include "backend/usage_reporter.h"
#include "config/theme/css_font_size.h"
#include "config/theme/theme.h"
#include "core/account_rules.h"
#include "core/preference_store.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/student_main_page.h"
#include "pages/onboarding/onboarding_top_bar.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/lottie_view.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/svg_icon.h"
#include "widgets/theme_scroll_bars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zenmark {
namespace {
constexpr auto boltAnimation = ":/assets/animations/BoltAnimation2.json";
constexpr auto verifiedIcon = ":/assets/icons/verified.svg";
constexpr int welcomeBarMs = 3000;
constexpr int plainBarMs = 5000;

// Turns the UTF-8 constants of AccountText into QString, so the form receives the same wording as
// the bars.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Gives an empty string when the user is not a JSON object, has no "id" key, or the id is not a
// string, so callers always get a QString, possibly empty.
QString userIdOf(const Json& user) {
    if (!user.is_object()) return {};
    const auto id = user.find("id");
    return id != user.end() && id->is_string() ? toQString(id->get<std::string>()) : QString();
}

// The account flow's bars: white text on a coloured bar.
void showAccountBar(const QWidget* from, QRgb background, const QString& message) {
    // Every account bar uses white text and lasts plainBarMs (5000); only the background colour
    // and the message vary.
    showPlainBar(from, {message, color(background), Qt::white, false, plainBarMs});
}

// The turning progress circle shown while the remembered login loads.
class ProgressCircle : public QWidget {
  public:
    // Loop count -1 repeats the 0 to 360 turn forever; each value change only schedules a repaint,
    // and paintEvent reads the current angle.
    ProgressCircle() : spin_(new QVariantAnimation(this)) {
        setFixedSize(40, 40);
        setAccessibleName(QStringLiteral("Loading"));
        spin_->setStartValue(0.0);
        spin_->setEndValue(360.0);
        spin_->setDuration(Motion::spinTurnMs);
        spin_->setLoopCount(-1);
        connect(spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        spin_->start();
    }

  protected:
    // Qt measures arc angles in sixteenths of a degree, with positive values turning
    // anticlockwise, so the negated value makes the gap travel clockwise. The 270*16 span draws
    // three quarters of a circle. The 4-pixel inset keeps the 4-pixel round-capped stroke inside
    // the 40 by 40 widget.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color(Palette::brandGreen), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(rect()).adjusted(4, 4, -4, -4),
                        int(-spin_->currentValue().toDouble() * 16), 270 * 16);
    }

  private:
    QVariantAnimation* spin_;
};

// The identity chip: the verified picture and the hall ticket number on `deepGreen`.
class IdentityChip : public QWidget {
  public:
    // The hall ticket number is both the shown text and the accessible name, so a screen reader
    // reads the number rather than the picture.
    explicit IdentityChip(const QString& htno) {
        setAccessibleName(htno);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(Spacing::gap);
        row->addWidget(new SvgIcon(verifiedIcon, QSize(26, 26)));
        auto* number = plainLabel(htno);
        number->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display20.font(true));
        QPalette palette = number->palette();
        palette.setColor(QPalette::WindowText, color(Palette::brandGreen));
        number->setPalette(palette);
        row->addWidget(number);
    }

  protected:
    // The widget paints its own rounded background with radius 20 and no outline; the 14 by 8
    // margins set in the constructor keep the icon and number off the curved edges.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::deepGreen));
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
};
}  // namespace

// Each key is flushed with sync() before the next one is written, so the keys reach the store in
// the order hall ticket number, name, role, and a failure part way leaves the earlier keys stored.
void saveHallTicketNumber(const QString& htno, const QString& name, bool isStudent) {
    auto store = openPreferenceStore();
    store->setValue(PrefKey::hallTicketNumber, htno);
    store->sync();
    store->setValue(PrefKey::name, name);
    store->sync();
    store->setValue(PrefKey::isStudent, isStudent);
    store->sync();
}

// The e-mail is flushed to the preference store before the password write starts; the password
// goes only to the credential store.
void _saveEmailPassword(const QString& email, const QString& password) {
    auto store = openPreferenceStore();
    store->setValue(PrefKey::loginEmail, email);
    store->sync();
    CredentialStore::writePassword(password, nullptr);
}

// The stack starts with the loading page; showLoadError or showForm later add a page to it and
// switch to that page.
LoginScreen::LoginScreen(const QString& htno, const QString& name, bool showIdentityCard,
                         bool isStudent, QWidget* parent)
    : Page(parent),
      htno_(htno),
      name_(name),
      showIdentityCard_(showIdentityCard),
      isStudent_(isStudent),
      body_(new QStackedWidget) {
    setObjectName(QStringLiteral("LoginScreen"));
    setAccessibleName(QStringLiteral("Zenmark Login"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The icon of the top bar pushes the role page by route, letting the user pick another way to
    // log in; it does nothing when the page has no navigator.
    layout->addWidget(new OnboardingTopBar(QStringLiteral("Zenmark Login"),
                                           QStringLiteral("Choose how to log in"), [this] {
                                               if (Navigator* nav = navigator()) {
                                                   nav->pushNamed(MyApp::routeUserRole);
                                               }
                                           }));
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new ProgressCircle, 0, Qt::AlignCenter);
    body_->addWidget(loading);
    layout->addWidget(body_, 1);

    // The identity is written as soon as the page is built, before any credentials are read or any
    // account request is made.
    saveHallTicketNumber(htno_, name_, isStudent_);
    _loadSavedCredentials();
}

// firstShown runs once the page is on screen.
void LoginScreen::firstShown() {
    // After the first frame: the welcome bar.
    QTimer::singleShot(0, this, [this] {
        showMessage(this, MessageKind::Success, QStringLiteral("Welcome To Zenmark"), name_,
                    welcomeBarMs);
    });
}

void LoginScreen::handleBack() {
    // As the only page (the role page made way for it), back leaves the application.
    Navigator* nav = navigator();
    // A depth of 1 means nothing lies below this page; closing the top-level window takes the
    // place of popping, which would leave no page at all.
    if (nav && nav->depth() == 1) {
        if (QWidget* top = window()) top->close();
        return;
    }
    Page::handleBack();
}

void LoginScreen::_loadSavedCredentials() {
    auto store = openPreferenceStore();
    // Any store error other than AccessError is reported as a damaged store. On either error the
    // page shows only the message, the form is never built and form() stays null.
    if (store->status() != QSettings::NoError) {
        showLoadError(store->status() == QSettings::AccessError
                          ? QStringLiteral("the preference store cannot be read")
                          : QStringLiteral("the preference store is damaged"));
        return;
    }
    savedEmail_ = store->value(PrefKey::loginEmail).toString();
    // Without a credential store (none running) the form starts with an empty password.
    CredentialStore::readPassword(this, [this](std::optional<QString> password) {
        // An empty optional, meaning nothing is stored or no credential store is running, becomes
        // an empty password. The form is built inside this callback, so it appears only after the
        // password read has answered.
        savedPassword_ = password.value_or(QString());
        showForm();
    });
}

void LoginScreen::showLoadError(const QString& error) {
    auto* label = plainLabel(QStringLiteral("Error: ") + error);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
    label->setPalette(palette);
    // The error label becomes a new page of the stack and is made current, replacing the turning
    // circle.
    body_->addWidget(label);
    body_->setCurrentWidget(label);
}

QWidget* LoginScreen::buildHeader() {
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::gap);
    auto* bolt = new LottieView(boltAnimation, QSize(80, 80));
    bolt->setFixedSize(80, 80);
    column->addWidget(bolt, 0, Qt::AlignHCenter);

    // Rich text lets the two words use different colours and sizes: the white part uses the
    // display24 size and "Zenmark" the brand green with the larger display28 size, both converted
    // to CSS font sizes.
    auto* welcome =
        new QLabel(QStringLiteral("<span style=\"color:#FFFFFF; font-size:%1;\">Welcome To </span>"
                                  "<span style=\"color:%2; font-size:%3;\">Zenmark</span>")
                       .arg(cssFontSize(roles.display24), color(Palette::brandGreen).name(),
                            cssFontSize(roles.display28)));
    welcome->setTextFormat(Qt::RichText);
    welcome->setFont(roles.display24.font(true));
    // The plain accessible name is set because a screen reader would otherwise get the label's
    // HTML-formatted text.
    welcome->setAccessibleName(QStringLiteral("Welcome To Zenmark"));
    column->addWidget(welcome, 0, Qt::AlignHCenter);

    // The chip and the name below it are added only when the page was made with showIdentityCard
    // set; the header then holds just the animation and the welcome line.
    if (showIdentityCard_) {
        auto* chip = new IdentityChip(htno_);
        chip->setObjectName(QStringLiteral("identityChip"));
        column->addWidget(chip, 0, Qt::AlignHCenter);
        auto* name = plainLabel(name_);
        name->setObjectName(QStringLiteral("identityName"));
        name->setFont(roles.headline16.font(true));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
        name->setPalette(palette);
        column->addWidget(name);
    }
    return header;
}

void LoginScreen::showForm() {
    LoginForm::Operations operations;
    // A sign-in always stores the typed e-mail and password before the request is sent, whether or
    // not the sign-in then succeeds.
    operations.signIn = [this](const QString& email, const QString& password, Answer answer) {
        _saveEmailPassword(email, password);
        _signIn(email, password, std::move(answer));
    };
    operations.signUp = [this](const QString& email, const QString& password, Answer answer) {
        // A sign-up stores the pair only when both fields are non-empty, so an incomplete attempt
        // does not overwrite the remembered login.
        if (!email.isEmpty() && !password.isEmpty()) _saveEmailPassword(email, password);
        _signUp(email, password, std::move(answer));
    };
    operations.confirmSignupRequired = [this](const QString& email, const QString& password) {
        return _confirmSignupRequired(email, password);
    };
    operations.confirmSignup = [this](const QString& code, const QString& email, Answer answer) {
        _confirmSignup(code, email, std::move(answer));
    };
    operations.resendCode = [this](const QString& email, Answer answer) {
        _resendCode(email, std::move(answer));
    };
    operations.recoverPassword = [this](const QString& email, Answer answer) {
        _recoverPassword(email, std::move(answer));
    };
    operations.confirmRecover = [this](const QString& code, const QString& email,
                                       const QString& password, Answer answer) {
        _confirmRecover(code, email, password, std::move(answer));
    };
    // The form calls this after the short success sign of a sign-in; the move to the main screen
    // then comes from the auth listener rather than from _signIn itself.
    operations.signInSucceeded = [this] { _setupAuthListener(); };

    // The form receives the credentials read from the stores as its starting values; the header is
    // built here so the identity chip reflects showIdentityCard_.
    form_ = new LoginForm(buildHeader(), savedEmail_, savedPassword_, std::move(operations));
    // The controls inside take the focus; the view follows them.
    QScrollArea* scroll = makeScrollArea(nullptr);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(Spacing::pageMargin, Spacing::gap, Spacing::pageMargin,
                                Spacing::pageMargin);
    margins->addWidget(form_);
    scroll->setWidget(holder);
    // The scroll area becomes a new page of the stack and replaces the loading circle.
    body_->addWidget(scroll);
    body_->setCurrentWidget(scroll);
}

void LoginScreen::_signIn(const QString& email, const QString& password, Answer answer) {
    supabase().auth().signInWithPassword(email, password, this,
                                         [answer = std::move(answer)](Result<AuthResponse> result) {
                                             // Any failure of the sign-in request is reported with
                                             // the one signInFailed text, whatever the error was.
                                             if (!result.ok())
                                                 return answer(text(AccountText::signInFailed));
                                             answer(std::nullopt);
                                         });
}

void LoginScreen::_signUp(const QString& email, const QString& password, Answer answer) {
    supabase().auth().signUp(email, password, this,
                             [answer = std::move(answer)](Result<AuthResponse> result) {
                                 // signUpAnswer picks the message both from an error and from the
                                 // user of a successful reply, so a sign-up that returns without
                                 // error may still answer with a message.
                                 if (!result.ok()) return answer(signUpAnswer(result.error()));
                                 answer(signUpAnswer(result.value().user));
                             });
}

// Shows the green bar naming the e-mail and returns true in every case, so the form always moves
// on to the code card; the password is not used.
bool LoginScreen::_confirmSignupRequired(const QString& email, const QString&) {
    showAccountBar(this, Palette::materialGreen,
                   QStringLiteral("A verification email has been sent to ") + email +
                       QStringLiteral(". Please verify your email before logging in."));
    return true;
}

void LoginScreen::_confirmSignup(const QString& code, const QString& email, Answer answer) {
    supabase().auth().verifyOtp(email, code, OtpType::Signup, this,
                                [this, answer = std::move(answer)](Result<AuthResponse> result) {
                                    if (!result.ok()) {
                                        // An invalid or expired code gets both a red bar and a
                                        // form message; any other error gets only the generic
                                        // anErrorOccurred message.
                                        if (isInvalidOrExpiredCode(result.error())) {
                                            showAccountBar(
                                                this, Palette::materialRed,
                                                text(AccountText::invalidOrExpiredCodeBar));
                                            return answer(text(AccountText::invalidOrExpiredCode));
                                        }
                                        return answer(text(AccountText::anErrorOccurred));
                                    }
                                    // After a successful verification the current user is read
                                    // from the client, and the code counts only if its e-mail is
                                    // confirmed.
                                    const Json user = supabase().auth().currentUser();
                                    if (!isEmailConfirmed(user))
                                        return answer(text(AccountText::confirmationFailed));
                                    const QString uid = userIdOf(user);
                                    // The form is answered first, while it still exists;
                                    // openMainScreen may then replace the page stack, which takes
                                    // this page and its form with it.
                                    answer(std::nullopt);
                                    openMainScreen(uid, {Feature::login, Feature::appLaunch});
                                });
}

void LoginScreen::_resendCode(const QString& email, Answer answer) {
    // An empty or whitespace-only e-mail is answered at once with a message, and no request is
    // sent.
    if (email.trimmed().isEmpty()) return answer(text(AccountText::emailRequiredForResend));
    supabase().auth().resendSignupCode(
        email, this, [this, email, answer = std::move(answer)](Outcome outcome) {
            if (!outcome.ok()) return answer(text(AccountText::resendFailed));
            showAccountBar(this, Palette::materialGreen,
                           QStringLiteral("A new verification email has been sent to ") + email +
                               QStringLiteral(". Please check your inbox."));
            answer(std::nullopt);
        });
}

void LoginScreen::_recoverPassword(const QString& email, Answer answer) {
    // Unlike _resendCode, this operation sends the request without checking for an empty e-mail.
    supabase().auth().resetPasswordForEmail(
        email, this, [this, email, answer = std::move(answer)](Outcome outcome) {
            if (!outcome.ok()) return answer(text(AccountText::anErrorOccurred));
            showAccountBar(this, Palette::materialGreen,
                           QStringLiteral("A password reset email has been sent to ") + email +
                               QStringLiteral(". Please check your inbox."));
            answer(std::nullopt);
        });
}

void LoginScreen::_confirmRecover(const QString& code, const QString& email,
                                  const QString& newPassword, Answer answer) {
    // The recovery code signs the user in for the change only; the client announces it as a
    // password recovery, so nothing here opens a main screen.
    auto fail = [answer] { answer(text(AccountText::recoveryFailed)); };
    supabase().auth().verifyOtp(
        email, code, OtpType::Recovery, this,
        [this, newPassword, answer, fail](Result<AuthResponse> verified) {
            // The new password is sent only after the recovery code has verified.
            if (!verified.ok()) return fail();
            supabase().auth().updatePassword(
                newPassword, this, [this, answer, fail](Result<AuthResponse> updated) {
                    if (!updated.ok()) return fail();
                    // A successful update whose reply has a null user is treated as not updated,
                    // with its own message.
                    if (updated.value().user.is_null()) {
                        return answer(text(AccountText::passwordNotUpdated));
                    }
                    showAccountBar(this, Palette::materialGreen,
                                   text(AccountText::passwordUpdated));
                    answer(std::nullopt);
                });
        });
}

void LoginScreen::_setupAuthListener() {
    // A non-zero subscription_ means the listener already exists, so repeated successful sign-ins
    // subscribe only once.
    if (subscription_ != 0) return;
    // Tied to this page: the listening ends with it.
    subscription_ = supabase().auth().subscribe(
        this, [this](AuthEvent event, const std::optional<Session>& session) {
            // Only SignedIn events count, and only while this page is the navigator's current
            // page; an event that arrives after another page has been pushed is ignored.
            if (event != AuthEvent::SignedIn) return;
            Navigator* nav = navigator();
            if (!nav || nav->currentPage() != this) return;
            // The user id comes from the event's session when there is one, otherwise from the
            // client's current user; userIdOf gives an empty string when neither has an id.
            const QString uid =
                session ? session->userId() : userIdOf(supabase().auth().currentUser());
            openMainScreen(uid, {Feature::login, Feature::appLaunch, Feature::windows});
        });
}

void LoginScreen::openMainScreen(const QString& uid, const QStringList& features) {
    // The sign-up confirmation and the auth listener can both arrive here; navigated_ lets only
    // the first call navigate.
    if (navigated_) return;
    Navigator* nav = navigator();
    if (!nav) return;
    // The flag is set only once a navigator exists, so a call made without a navigator leaves a
    // later call free to navigate.
    navigated_ = true;
    // The identity of the page the user signed in on, whatever other login page wrote since.
    saveHallTicketNumber(htno_, name_, isStudent_);
    const UsageIdentity who{isStudent_, htno_, uid};
    // Each feature in the list is logged once with the same identity; the listener path adds
    // windows to the two features the confirmation path logs.
    for (const QString& feature : features) logFeatureUsage(who, feature);
    // pushAndRemoveAll leaves the new main screen as the only page, so back from it does not
    // return to login.
    if (isStudent_) {
        nav->pushAndRemoveAll(new StudentMainScreen(htno_, name_));
    } else {
        nav->pushAndRemoveAll(new OtherMainScreen);
    }
}

}  // namespace zenmark
