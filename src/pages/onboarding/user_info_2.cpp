/*
 * Builds the page where the student types the last three digits of the hall ticket number after a
 * fixed prefix, then has the server check the full number. The digit input reports through two
 * callbacks: digitsCompleted assembles the full number and reveals the Previous/Next row, and
 * digitsIncomplete clears the number and any stored answer. Next runs validate, which sends at
 * most one check at a time through _htnoValidation. check_ ties each reply to the latest request,
 * and decide replaces this page with the login page for a known number, pushes the invalid-number
 * page for an unknown one, or shows an error bar when the check failed.
 */
#include "pages/onboarding/user_info_2.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/rpc_calls.h"
#include "config/theme/theme.h"
#include "pages/onboarding/htno_invalid.h"
#include "pages/onboarding/login_screen.h"
#include "pages/onboarding/onboarding_top_bar.h"
#include "widgets/custom_button.h"
#include "widgets/custom_card.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/last_three_digit_input.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"
#include "widgets/theme_scroll_bars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr PlatformIcon::Glyph nextArrow = 0xe5e1;    // arrow_forward_ios
constexpr PlatformIcon::Glyph beforeArrow = 0xe5e0;  // arrow_back_ios
// How long the failed-check message stays on screen, in milliseconds.
constexpr int errorBarMs = 4000;

// Builds a centred, word-wrapped label in the primary text colour, used for the page heading and
// the prompt.
QLabel* textLabel(const QString& text, const TextRole& role) {
    QLabel* label = makeLabel(text, role, true, color(Palette::textPrimary));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

// The input reports each change through the two callbacks: completion with the three digits, or
// loss of completion when a digit is removed.
UserInfo2::UserInfo2(const QString& htnoPrefix, QWidget* parent)
    : Page(parent),
      htnoPrefix_(htnoPrefix),
      input_(new LastThreeDigitInput([this](const QString& digits) { digitsCompleted(digits); },
                                     [this] { digitsIncomplete(); })),
      buttons_(new QWidget) {
    setObjectName(QStringLiteral("UserInfo2"));
    setAccessibleName(QStringLiteral("Hall Ticket Number"));
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Close pops this page off the navigator; without a navigator the press does nothing.
    layout->addWidget(new OnboardingTopBar(QString(), QStringLiteral("Close"), [this] {
        if (Navigator* nav = navigator()) nav->pop();
    }));

    // The controls inside take the focus; the view follows them.
    QScrollArea* scroll = makeScrollArea(nullptr);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(textLabel(QStringLiteral("Hall Ticket Number"), roles.display24));
    column->addStretch(1);

    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(0);
    innerColumn->addWidget(
        textLabel(QStringLiteral("Last 3 digits of your Hall Ticket Number"), roles.body11));
    innerColumn->addSpacing(16);
    // The pattern shows the prefix in brand green followed by a red "XXX" for the digits still
    // wanted. The prefix is HTML-escaped because the label renders rich text.
    auto* number =
        new QLabel(QStringLiteral("<span style=\"color:%1\">%2</span>"
                                  "<span style=\"color:%3\">XXX</span>")
                       .arg(color(Palette::brandGreen).name(), htnoPrefix_.toHtmlEscaped(),
                            color(Palette::alertRed).name()));
    number->setObjectName(QStringLiteral("htnoPattern"));
    number->setTextFormat(Qt::RichText);
    number->setFont(roles.display28.font(true));
    number->setAlignment(Qt::AlignCenter);
    // Screen readers get the same pattern as plain text, without the colour markup.
    number->setAccessibleName(htnoPrefix_ + QStringLiteral("XXX"));
    innerColumn->addWidget(number);
    innerColumn->addSpacing(36);
    innerColumn->addWidget(input_);
    // The card wraps the inner column, and its holder supplies the margins around it.
    auto* card = new CustomCard(inner, true);
    auto* cardHolder = new QWidget;
    cardHolder->setObjectName(QStringLiteral("digitsCardHolder"));
    auto* cardMargins = new QVBoxLayout(cardHolder);
    // 20 of outer margin all round: the card keeps 5 above and below itself.
    cardMargins->setContentsMargins(20, 20 - CustomCard::outerMargin, 20,
                                    20 - CustomCard::outerMargin);
    cardMargins->addWidget(card);
    column->addWidget(cardHolder);
    column->addStretch(1);

    CustomButtonStyle green;
    green.textColor = color(Palette::brandGreen);
    // Previous pushes the route MyApp::routeUserInfo1 rather than popping back to it.
    previous_ = new CustomButton(
        QStringLiteral("Previous"), beforeArrow,
        [this] {
            if (Navigator* nav = navigator()) nav->pushNamed(MyApp::routeUserInfo1);
        },
        true, green);
    previous_->setAccessibleName(QStringLiteral("Previous"));
    // Next runs validate. The spaces are part of the visible label only; the accessible name is
    // plain "Next".
    next_ = new CustomButton(
        QStringLiteral(" Next "), nextArrow, [this] { validate(); }, false, green);
    next_->setAccessibleName(QStringLiteral("Next"));
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(10, 10, 10, 50);
    row->addStretch(1);
    row->addWidget(previous_);
    row->addStretch(1);
    row->addWidget(next_);
    row->addStretch(1);
    // The button row starts hidden and appears only once a complete number has been assembled.
    buttons_->hide();
    column->addWidget(buttons_);

    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

// Uses isHidden rather than isVisible, so the answer does not depend on whether the page itself is
// on screen.
bool UserInfo2::buttonsShown() const {
    return !buttons_->isHidden();
}

// Called when all three digits are in. lastDigits_ is stored even when assembleHallTicket gives
// nothing; in that case htnoInput_ becomes empty and the row is hidden, otherwise the row is
// shown.
void UserInfo2::digitsCompleted(const QString& digits) {
    const std::optional<QString> full = assembleHallTicket(htnoPrefix_, digits);
    lastDigits_ = digits;
    htnoInput_ = full.value_or(QString());
    // A new number: an answer about the previous one no longer counts.
    check_.forget();
    // Any check still in flight is abandoned, so Next is enabled again for the new number.
    checking_ = false;
    next_->setEnabled(true);
    buttons_->setVisible(!htnoInput_.isEmpty());
}

// Called when a digit is removed. The number and any stored answer are dropped, so Next cannot act
// on digits that are no longer on screen.
void UserInfo2::digitsIncomplete() {
    lastDigits_.reset();
    htnoInput_.clear();
    validation_.reset();
    check_.forget();
    checking_ = false;
    next_->setEnabled(true);
    // The buttons stay once shown: hiding them while a digit is corrected moves the card.
}

void UserInfo2::firstShown() {
    // Focus goes to the digit input the first time the page appears, so the student can type at
    // once.
    input_->setFocus(Qt::OtherFocusReason);
}

// Runs when Next is pressed. A second press while a check is running is ignored.
void UserInfo2::validate() {
    if (checking_) return;
    // The boxes show three digits the student has not finished typing over: the number
    // checked is the one on screen.
    if (htnoInput_.isEmpty() && input_->isComplete()) digitsCompleted(input_->digits());
    // There is still no number, so focus goes back to the first box that needs a digit and nothing
    // is checked.
    if (htnoInput_.isEmpty()) {
        input_->focusFirstEmptyBox();
        return;
    }
    // If the number does not convert to an integer, nothing is sent and Next has no visible
    // effect.
    const std::optional<qint64> number = hallTicketAsInteger(htnoInput_);
    if (!number) return;
    _htnoValidation(*number);
}

// Clears the previous answer and disables Next until the server replies. The callback is wrapped
// by check_, the same tracker that the digit callbacks tell to forget.
void UserInfo2::_htnoValidation(qint64 htno) {
    validation_.reset();
    checking_ = true;
    next_->setEnabled(false);
    calls::checkHtnoExists(htno, this, check_.track([this](const Result<HtnoCheck>& check) {
        checking_ = false;
        next_->setEnabled(true);
        // Only a successful reply is stored; decide handles both outcomes.
        if (check.ok()) validation_ = check.value();
        decide(check);
    }));
}

void UserInfo2::decide(const Result<HtnoCheck>& check) {
    // A number that could not be checked is not called invalid: the student may try again.
    if (!check.ok()) {
        showMessage(this, MessageKind::Error, QStringLiteral("Error!"),
                    QStringLiteral("Could not check the Hall Ticket Number. Please try again."),
                    errorBarMs);
        return;
    }
    // Without a navigator the answer is dropped silently.
    Navigator* nav = navigator();
    if (!nav) return;
    // A known number replaces this page with the login page, filled in with the number and the
    // name the server returned. An unknown number pushes the invalid-number page on top, so this
    // page stays beneath it.
    if (check.value().known) {
        nav->replace(new LoginScreen(htnoInput_, check.value().name, true, true));
    } else {
        nav->push(new InvalidHtnoPage(htnoInput_));
    }
}

}  // namespace zenmark
