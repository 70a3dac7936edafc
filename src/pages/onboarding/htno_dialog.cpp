/*
 * Builds the chip that shows a rejected hall ticket number and the two-action dialog that contains
 * it. HtnoChip lays out an icon and the red number, and its paintEvent fills the rounded dark-red
 * background behind them. HtnoDialog stacks a title, a compact chip and a rich-text body as
 * DialogBox parts, then passes the two Content actions to setActions and keeps the resulting
 * buttons. open finds the OverlayHost for the widget, shows the dialog there as a dialog layer and
 * puts focus on the left action.
 */
#include "pages/onboarding/htno_dialog.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"
#include "widgets/plain_label.h"
#include "widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

namespace zenmark {
namespace {
constexpr double chipRadius = 30;
constexpr auto unverifiedIcon = ":/assets/icons/unverified.svg";

// Escapes the text first, so markup characters in it show literally inside the coloured span.
QString red(const QString& text) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(color(Palette::alertRed).name(), text.toHtmlEscaped());
}
}  // namespace

HtnoChip::HtnoChip(const QString& htno, bool compact, QWidget* parent) : QWidget(parent) {
    setAccessibleName(htno);
    auto* row = new QHBoxLayout(this);
    // Compact chips get 5 px padding and full ones 10 px. The left and right sides get 5 and 10
    // more, so a compact chip has margins 10, 5, 15, 5.
    const int pad = compact ? 5 : 10;
    row->setContentsMargins(pad + 5, pad, pad + 10, pad);
    row->setSpacing(compact ? 15 : 20);
    row->addWidget(new SvgIcon(unverifiedIcon, compact ? QSize(24, 24) : QSize(30, 30)));
    auto* number = plainLabel(htno);
    QFont font = AppTheme::darkThemeMode(AppTheme::windowWidth).text.display20.font(true);
    // Only the full-size chip overrides the pixel size; the compact chip keeps display20's own
    // size.
    if (!compact) font.setPixelSize(20);
    number->setFont(font);
    QPalette palette = number->palette();
    palette.setColor(QPalette::WindowText, color(Palette::alertRed));
    number->setPalette(palette);
    row->addWidget(number);
}

void HtnoChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(Palette::deepRed));
    // Fills the widget's whole rect; the icon and number are child widgets painted on top of it.
    painter.drawRoundedRect(QRectF(rect()), chipRadius, chipRadius);
}

HtnoDialog::HtnoDialog(Content content, QWidget* parent)
    : DialogBox({{24, 24, 24, 16}, 10, {}, Foot::apart}, parent) {
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    // The accessible name ends in "?" like the visible title.
    setAccessibleName(content.title + QStringLiteral("?"));

    // The title text is escaped, and only the trailing "?" is red.
    auto* title = new QLabel(QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                                 .arg(color(Palette::textPrimary).name(),
                                      content.title.toHtmlEscaped(), red(QStringLiteral("?"))));
    title->setTextFormat(Qt::RichText);
    title->setFont(roles.display24.font(true));
    title->setWordWrap(true);
    addPart(title);
    addPart(new HtnoChip(content.htno, true), Qt::AlignLeft);

    // textHtml is inserted unescaped, so the caller must supply valid, escaped markup.
    auto* text = new QLabel(QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(color(Palette::textPrimary).name(), content.textHtml));
    text->setTextFormat(Qt::RichText);
    text->setFont(roles.headline16.font());
    text->setWordWrap(true);
    // Converts the body markup to plain text once; it serves as the label's accessible name and is
    // returned by plainText().
    QTextDocument document;
    document.setHtml(content.textHtml);
    plainText_ = document.toPlainText();
    text->setAccessibleName(plainText_);
    addPart(text);

    // The action handlers are moved into the dialog's buttons, so the Content passed in no longer
    // holds them.
    setActions(
        {{content.left.label, color(content.left.colour), std::move(content.left.onPressed)},
         {content.right.label, color(content.right.colour), std::move(content.right.onPressed)}});
    // left_ is the first action button and right_ is the last; with the two actions passed in,
    // these match Content.left and Content.right.
    left_ = actionButtons().front();
    right_ = actionButtons().back();
}

HtnoDialog* HtnoDialog::open(const QWidget* from, Content content) {
    OverlayHost* host = OverlayHost::of(from);
    // With no host, no dialog is created and null is returned.
    if (!host) return nullptr;
    // Created without a parent and then handed to the host's open call.
    auto* dialog = new HtnoDialog(std::move(content));
    host->open(dialog, {OverlayHost::Kind::Dialog, true});
    // Focus goes to the left action only after the dialog is open on the host.
    dialog->left_->setFocus(Qt::OtherFocusReason);
    return dialog;
}

}  // namespace zenmark
