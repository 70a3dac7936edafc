/*
 * Builds the page shown when a hall ticket number is not recognised, plus the two dialogs it can
 * open. The constructor lays out a warning animation, the number in a chip, the verdict and three
 * buttons. Report opens _showReportDialog, Exit opens _showErrorDialog, and Update pops this page
 * off the navigator. The dialog callbacks reach the page through a QPointer because they can run
 * after the page is gone. Answering Yes in the report dialog calls _ReportIssue, which sends the
 * number to the server and shows a message bar saying whether it was received.
 */
#include "pages/onboarding/htno_invalid.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/rpc_calls.h"
#include "config/theme/theme.h"
#include "pages/onboarding/htno_dialog.h"
#include "widgets/custom_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/lottie_view.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {
namespace {
constexpr auto warningAnimation = ":/assets/animations/WarningAnimation.json";
constexpr PlatformIcon::Glyph reportIcon = 0xe160;  // report
constexpr PlatformIcon::Glyph leaveIcon = 0xe879;   // exit_to_app
constexpr PlatformIcon::Glyph updateIcon = 0xe923;  // update
// How long each report result bar stays on screen, in milliseconds.
constexpr int reportBarMs = 5000;

// Uses the same colour in all three slots of the button style, so the button keeps one colour in
// every state the style covers.
CustomButtonStyle allIn(QRgb colour) {
    return {color(colour), color(colour), color(colour)};
}

// Escapes the text, then makes it bold and red, for the one emphasised phrase in each dialog text.
QString emphasised(const QString& text) {
    return QStringLiteral("<b style=\"color:%1\">%2</b>")
        .arg(color(Palette::alertRed).name(), text.toHtmlEscaped());
}
}  // namespace

InvalidHtnoPage::InvalidHtnoPage(const QString& htno, QWidget* parent) : Page(parent), htno_(htno) {
    setObjectName(QStringLiteral("InvalidHtnoPage"));
    // The page and the verdict label get the same accessible name.
    setAccessibleName(QStringLiteral("Hall Ticket Number is invalid"));
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(0);
    layout->addSpacing(100);
    // The view is fixed at 150×150, the same size passed to the animation.
    auto* warning = new LottieView(warningAnimation, QSize(150, 150));
    warning->setFixedSize(150, 150);
    layout->addWidget(warning, 0, Qt::AlignHCenter);
    layout->addSpacing(30);

    auto* chipRow = new QHBoxLayout;
    chipRow->setContentsMargins(40, 10, 40, 10);
    // The full-size chip is centred in a row with 40 px side margins.
    chipRow->addWidget(new HtnoChip(htno_, false), 0, Qt::AlignHCenter);
    layout->addLayout(chipRow);
    layout->addSpacing(10);

    // The verdict is rich text with two colour spans; only the word "invalid" is red.
    auto* verdict =
        new QLabel(QStringLiteral("<span style=\"color:%1\">Hall Ticket Number is "
                                  "</span><span style=\"color:%2\">invalid</span>")
                       .arg(color(Palette::textPrimary).name(), color(Palette::alertRed).name()));
    verdict->setTextFormat(Qt::RichText);
    verdict->setFont(roles.display20.font(true));
    verdict->setAlignment(Qt::AlignCenter);
    // Gives screen readers the plain sentence rather than the markup.
    verdict->setAccessibleName(QStringLiteral("Hall Ticket Number is invalid"));
    layout->addWidget(verdict);

    auto* question = plainLabel(
        QStringLiteral("Are you sure that you have entered the correct \nHall Ticket Number? "
                       "\nTry again by correcting the last three digit"));
    question->setObjectName(QStringLiteral("question"));
    question->setFont(roles.headline14.font());
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    QPalette palette = question->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
    question->setPalette(palette);
    layout->addWidget(question);
    layout->addSpacing(15);

    // The press handler captures this; the button is put in the page's layout, which makes it a
    // child widget of the page.
    report_ = new CustomButton(
        QStringLiteral("Report"), reportIcon, [this] { _showReportDialog(); }, true,
        allIn(Palette::infoBlue));
    report_->setAccessibleName(QStringLiteral("Report"));
    layout->addWidget(report_, 0, Qt::AlignHCenter);
    // This stretch takes the free height, so the Exit and Update row sits at the bottom of the
    // page.
    layout->addStretch(1);

    exit_ = new CustomButton(
        QStringLiteral(" Exit "), leaveIcon, [this] { _showErrorDialog(); }, true,
        allIn(Palette::alertRed));
    exit_->setAccessibleName(QStringLiteral("Exit"));
    update_ = new CustomButton(
        QStringLiteral("Update"), updateIcon,
        [this] {
            // Update returns to the previous page, where the number can be corrected; if there is
            // no navigator, nothing happens.
            if (Navigator* nav = navigator()) nav->pop();
        },
        true, allIn(Palette::accentAmber));
    update_->setAccessibleName(QStringLiteral("Update"));
    // Three equal stretches spread the two buttons evenly across the row.
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(exit_);
    foot->addStretch(1);
    foot->addWidget(update_);
    foot->addStretch(1);
    layout->addLayout(foot);
}

HtnoDialog* InvalidHtnoPage::_showErrorDialog() {
    HtnoDialog::Content content;
    content.title = QStringLiteral("Are You Sure ");
    content.htno = htno_;
    // Only the plain sentence is escaped here; the emphasised part is escaped inside emphasised().
    content.textHtml =
        QStringLiteral("We couldn’t process your request, because you might have entered an ")
            .toHtmlEscaped() +
        emphasised(QStringLiteral("Invalid Hall Ticket Number. "));
    // The dialog's handler runs after the dialog closes, so the page may already be destroyed; the
    // QPointer becomes null in that case.
    QPointer<InvalidHtnoPage> self(this);
    // Exit pushes the get-started route, but only if the page still exists and has a navigator.
    content.left = {QStringLiteral("Exit"), Palette::alertRed, [self] {
                        if (!self) return;
                        if (Navigator* nav = Navigator::of(self)) {
                            nav->pushNamed(MyApp::routeGetStarted);
                        }
                    }};
    // The right action has no handler.
    content.right = {QStringLiteral("Update"), Palette::brandGreen, {}};
    return HtnoDialog::open(this, std::move(content));
}

HtnoDialog* InvalidHtnoPage::_showReportDialog() {
    HtnoDialog::Content content;
    content.title = QStringLiteral("Report Issue");
    content.htno = htno_;
    // The literal &nbsp; is markup, which is valid here because textHtml is inserted unescaped.
    content.textHtml = QStringLiteral("We couldn’t find the ").toHtmlEscaped() +
                       emphasised(QStringLiteral("Hall Ticket Number")) +
                       QStringLiteral(
                           "&nbsp; you requested in our records. Would you like to "
                           "notify us about it?");
    QPointer<InvalidHtnoPage> self(this);
    // No has no handler, so nothing is sent.
    content.left = {QStringLiteral("No"), Palette::alertRed, {}};
    // The report is sent only if the page still exists when Yes is handled.
    content.right = {QStringLiteral("Yes"), Palette::brandGreen, [self] {
                         if (self) self->_ReportIssue();
                     }};
    return HtnoDialog::open(this, std::move(content));
}

void InvalidHtnoPage::_ReportIssue() {
    // The page is passed along with the number and also captured by the answer handler, which
    // reads htno_ from it.
    calls::insertMissingHtno(htno_, this, [this](const Outcome& answer) {
        // Only a report the server took is announced; a failed one can be sent
        // again.
        if (!answer.ok()) {
            // A failure shows an error bar and leaves the page as it is, so the report can be sent
            // again from the Report button.
            showMessage(this, MessageKind::Error, QStringLiteral("Error!"),
                        QStringLiteral("The report could not be sent. Please try again."),
                        reportBarMs);
            return;
        }
        // Success uses the warning style and quotes the number; for htno "123" the text reads
        // "Request received to check if HTNO: [123] exists".
        showMessage(this, MessageKind::Warning, QStringLiteral("Issue Notifyed!"),
                    QStringLiteral("Request received to check if HTNO: [") + htno_ +
                        QStringLiteral("] exists"),
                    reportBarMs);
    });
}

}  // namespace zenmark
