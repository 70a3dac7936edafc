/*
 * Builds the logout confirmation as a DialogBox of three parts and two actions, and runs the
 * sign-out when Proceed is pressed. proceed() logs the feature use, then locks both buttons and
 * dismissal through setBusy before handing off to logout(). On failure it unlocks them. On success
 * it closes every overlay layer and resets navigation to the onboarding route. openLogoutDialog
 * creates the dialog without a parent and gives it to the window's overlay host.
 */
#include "pages/dashboard/logout_dialog.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "backend/usage_reporter.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/hall_ticket_chip.h"
#include "pages/dashboard/logout_flow.h"

#include <QPointer>

namespace zenmark {

namespace {

// The text is HTML-escaped before it goes into the coloured span, so the labels can mix colours in
// rich text without the text itself being read as markup.
QString coloured(const QString& text, QRgb rgb) {
    return QStringLiteral("<span style='color:%1'>%2</span>")
        .arg(color(rgb).name(), text.toHtmlEscaped());
}

}  // namespace

LogoutDialog::LogoutDialog(const HomeInputs& inputs, QWidget* parent)
    : DialogBox({{20, 20, 20, 14}, 14, {}, Foot::evenly}, parent), inputs_(inputs) {
    setObjectName("LogoutDialog");
    setAccessibleName(QStringLiteral("Are You Sure ?"));
    const AppTextTheme& text = dashboardText();

    QLabel* title = makeLabel(coloured(QStringLiteral("Are You Sure "), Palette::textPrimary) +
                                  coloured(QStringLiteral("?"), Palette::alertRed),
                              text.display24, true, color(Palette::textPrimary));
    title->setTextFormat(Qt::RichText);
    title->setAlignment(Qt::AlignCenter);
    addPart(title);

    // A student sees the hall ticket number in the larger font, and anyone else sees the e-mail
    // address in the smaller one.
    auto* chip = inputs_.isStudent ? new HallTicketChip(inputs_.htno, text.display20)
                                   : new HallTicketChip(inputs_.email, text.headline14);
    chip->setObjectName("identityChip");
    chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    addPart(chip);
    QLabel* about = makeLabel(coloured(QStringLiteral("You are about to "), Palette::textPrimary) +
                                  QStringLiteral("<b>") +
                                  coloured(QStringLiteral("Logout"), Palette::alertRed) +
                                  QStringLiteral("</b>"),
                              text.display20, false, color(Palette::textPrimary));
    about->setTextFormat(Qt::RichText);
    about->setAlignment(Qt::AlignCenter);
    addPart(about);

    // Go Back carries no handler here, so what it does is left to DialogBox. goBack_ and proceed_
    // are taken as the front and back of actionButtons, so reordering these entries would swap
    // them.
    setActions(
        {{QStringLiteral("Go Back"), color(Palette::brandGreen)},
         {QStringLiteral("Proceed"), color(Palette::alertRed), [this] { proceed(); }, false}});
    goBack_ = actionButtons().front();
    proceed_ = actionButtons().back();
}

void LogoutDialog::setBusy(bool busy) {
    goBack_->setEnabled(!busy);
    proceed_->setEnabled(!busy);
    // Dismissal is locked only when the dialog sits in an overlay host; without one, only the two
    // buttons change.
    if (OverlayHost* host = OverlayHost::of(this)) host->setDismissible(this, !busy);
}

void LogoutDialog::proceed() {
    logFeatureUsage({inputs_.isStudent, inputs_.htno, inputs_.uid}, Feature::logout);
    setBusy(true);
    // logout() guards the callback with this dialog as its context, so the captured this is not
    // used after the dialog is gone.
    logout(this, [this](const Outcome& outcome) {
        if (!outcome.ok()) {
            setBusy(false);
            return;
        }
        // The navigator is looked up before the layers close, because this dialog is one of those
        // layers. The QPointer becomes null if the navigator is destroyed in the meantime.
        QPointer<Navigator> nav = Navigator::of(this);
        // Every layer goes (the side panel under this dialog too), and the introduction
        // becomes the only page, so back cannot return to a signed-out user's pages.
        if (OverlayHost* host = OverlayHost::of(this)) {
            while (!host->isEmpty()) host->closeTop();
        }
        if (nav) nav->pushNamedAndRemoveAll(QString::fromLatin1(MyApp::routeOnBoarding));
    });
}

LogoutDialog* openLogoutDialog(const QWidget* from, const HomeInputs& inputs) {
    OverlayHost* host = OverlayHost::of(from);
    // With no overlay host above `from`, no dialog is created and the caller gets nullptr.
    if (!host) return nullptr;
    auto* dialog = new LogoutDialog(inputs);
    host->open(dialog, {OverlayHost::Kind::Dialog, true});
    return dialog;
}

}  // namespace zenmark
