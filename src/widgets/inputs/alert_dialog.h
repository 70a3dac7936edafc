#pragma once

#include "widgets/dialog_box.h"

#include <QColor>

#include <functional>
#include <vector>

class QLabel;

namespace zenmark {

// One text button of an alert: its label, colour and what it does after the alert closed.
using AlertAction = DialogAction;

// The calculators' alerts: a coloured title, a short rich message and a row of text buttons.
// Keyboard focus starts on `focusedAction`.
class AlertDialog : public DialogBox {
    Q_OBJECT
  public:
    AlertDialog(const QString& title, QColor titleColor, const QString& richMessage,
                std::vector<AlertAction> actions, int focusedAction = 0, QWidget* parent = nullptr);

    QString title() const { return title_; }
    // The message as a screen reader speaks it (without markup).
    QString messageText() const;

  private:
    QString title_;
    QLabel* message_;
};

// Opens an alert as a modal layer of the window holding `from`. `onClosed` runs once the alert
// has gone, however it closed (a button, Esc, a tap outside), before the button's own action.
AlertDialog* openAlertDialog(const QWidget* from, AlertDialog* alert,
                             std::function<void()> onClosed = {});

// Wraps a text for an alert's rich message: bold in a colour, with markup characters escaped.
QString emphasised(const QString& text, QColor color);

}  // namespace zenmark
