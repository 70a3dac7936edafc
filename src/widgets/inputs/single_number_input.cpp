/*
 * Grade field: the validator limits the edit to at most two digits while typing, and acceptText
 * turns the text into an int that is accepted only from 5 to 10.
 */
#include "widgets/inputs/single_number_input.h"

#include "config/theme/theme.h"
#include "widgets/inputs/alert_dialog.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zenmark {
namespace {

NumberInputLook gradeLook() {
    const QColor amber = color(Palette::accentAmber);
    return {QSize(60, 30),
            "5",
            2,
            17,
            2,
            "Enter a number between " + emphasised("5", amber) + " and " + emphasised("10", amber)};
}

}  // namespace

SingleNumberInput::SingleNumberInput(std::function<void(int)> onAccepted, QWidget* parent)
    : NumberInputField(gradeLook(), parent), onAccepted_(std::move(onAccepted)) {
    lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), lineEdit()));
    lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
}

bool SingleNumberInput::acceptText(const QString& text) {
    bool ok = false;
    // "07" gives 7 and is accepted. An empty text fails with ok false, and validateAndSubmit then
    // stays silent.
    const int value = text.toInt(&ok);
    if (!ok || value < 5 || value > 10) return false;
    if (onAccepted_) onAccepted_(value);
    return true;
}

}  // namespace zenmark
