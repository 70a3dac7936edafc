/*
 * SGPA field: each user edit is matched against a pattern of digits with at most two decimals, and
 * a text that no longer matches is wiped. acceptText checks the same pattern again, then the range
 * 5 to 10, before passing the double on.
 */
#include "widgets/inputs/single_decimal_number_input.h"

#include "config/theme/theme.h"
#include "widgets/inputs/alert_dialog.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace zenmark {
namespace {

NumberInputLook sgpaLook() {
    const QColor amber = color(Palette::accentAmber);
    return {QSize(90, 34),
            "5.00",
            5,
            18,
            1,
            "Enter a number between " + emphasised("5", amber) + " and " + emphasised("10", amber) +
                " (up to " + emphasised("2", amber) + " decimal places)."};
}

const QRegularExpression& sgpaPattern() {
    // "7." and "7.5" match; ".5" (no leading digit) and "7.123" (three decimals) do not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+\\.?[0-9]{0,2}$"));
    return pattern;
}

}  // namespace

SingleDecimalNumberInput::SingleDecimalNumberInput(std::function<void(double)> onAccepted,
                                                   QWidget* parent)
    : NumberInputField(sgpaLook(), parent), onAccepted_(std::move(onAccepted)) {
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only for user edits, not for setText, and one wrong keystroke empties
        // the whole field; typing "a" after "7.5" leaves "".
        if (!text.isEmpty() && !sgpaPattern().match(text).hasMatch()) lineEdit()->clear();
    });
}

bool SingleDecimalNumberInput::acceptText(const QString& text) {
    if (!sgpaPattern().match(text).hasMatch()) return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Both ends are included: "5.00" and "10" are accepted, while "10.01" is refused.
    if (!ok || value < 5 || value > 10) return false;
    if (onAccepted_) onAccepted_(value);
    return true;
}

}  // namespace zenmark
