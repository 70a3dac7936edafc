/*
 * Builds an alert on DialogBox from a title, a rich-text message and action buttons;
 * openAlertDialog puts it into the window's overlay host, and emphasised makes escaped bold markup
 * for messages.
 */
#include "widgets/inputs/alert_dialog.h"

#include "app/overlay_host.h"
#include "config/theme/theme.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace zenmark {

AlertDialog::AlertDialog(const QString& title, QColor titleColor, const QString& richMessage,
                         std::vector<AlertAction> actions, int focusedAction, QWidget* parent)
    : DialogBox(Look{}, parent), title_(title) {
    setObjectName("AlertDialog");
    setAccessibleName(title);
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;

    addTitle(title, titleColor);

    message_ = new QLabel(richMessage);
    message_->setTextFormat(Qt::RichText);
    message_->setWordWrap(true);
    message_->setFont(text.headline14.font());
    message_->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::textPrimary).name()));
    addPart(message_);

    setActions(std::move(actions));
    // An out-of-range index, such as -1, leaves the focus proxy unset.
    if (focusedAction >= 0 && focusedAction < int(actionButtons().size())) {
        setFocusProxy(actionButtons()[size_t(focusedAction)]);
    }
}

QString AlertDialog::messageText() const {
    return QTextDocumentFragment::fromHtml(message_->text()).toPlainText();
}

AlertDialog* openAlertDialog(const QWidget* from, AlertDialog* alert,
                             std::function<void()> onClosed) {
    OverlayHost* host = OverlayHost::of(from);
    if (!host) {
        // Without a host the alert is deleted and onClosed still runs; callers get null and must
        // not use their pointer again.
        delete alert;
        if (onClosed) onClosed();
        return nullptr;
    }
    host->open(alert, {OverlayHost::Kind::Dialog, true, std::move(onClosed)});
    return alert;
}

QString emphasised(const QString& text, QColor color) {
    // Only the text is escaped; the colour is written as its #rrggbb name.
    return QStringLiteral("<b style=\"color:%1\">%2</b>").arg(color.name(), text.toHtmlEscaped());
}

}  // namespace zenmark
