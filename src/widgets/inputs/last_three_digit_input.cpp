#include "widgets/inputs/last_three_digit_input.h"

#include "widgets/inputs/single_digit_box.h"

#include <QHBoxLayout>

namespace zenmark {

LastThreeDigitInput::LastThreeDigitInput(std::function<void(const QString&)> onCompleted,
                                         std::function<void()> onIncomplete, QWidget* parent)
    : QWidget(parent),
      onCompleted_(std::move(onCompleted)),
      onIncomplete_(std::move(onIncomplete)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto* box = new SingleDigitBox;
        box->setAccessibleName(QStringLiteral("Hall ticket digit %1 of 3").arg(i + 1));
        boxes_[size_t(i)] = box;
        row->addWidget(box);
        connect(box, &SingleDigitBox::digitTyped, this, [this, i] { typed(i); });
        connect(box, &SingleDigitBox::cleared, this, [this] { cleared(); });
        connect(box, &SingleDigitBox::backspaceOnEmpty, this, [this, i] { backspaceOnEmpty(i); });
        connect(box, &SingleDigitBox::textPasted, this,
                [this, i](const QString& text) { paste(i, text); });
    }
    row->addStretch(1);
    setFocusProxy(boxes_[0]);
}

QString LastThreeDigitInput::digits() const {
    QString text;
    for (const SingleDigitBox* box : boxes_) text += box->digit();
    return text;
}

bool LastThreeDigitInput::isComplete() const {
    return digits().size() == 3;
}

void LastThreeDigitInput::typed(int index) {
    // A digit typed over an earlier one is a correction under way: the number is complete
    // only once the last box is typed, so that "905" over "142" never stops at "942".
    if (index < 2) {
        boxes_[size_t(index + 1)]->setFocus(Qt::OtherFocusReason);
        markIncomplete();
        return;
    }
    // The last box typed while an earlier one is still empty: go back to the gap.
    focusFirstEmptyBox();
    checkComplete();
}

void LastThreeDigitInput::focusFirstEmptyBox() {
    for (SingleDigitBox* box : boxes_) {
        if (box->digit().isEmpty()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void LastThreeDigitInput::cleared() {
    checkComplete();
}

void LastThreeDigitInput::backspaceOnEmpty(int index) {
    if (index == 0) return;
    SingleDigitBox* previous = boxes_[size_t(index - 1)];
    previous->setFocus(Qt::OtherFocusReason);
    if (!previous->digit().isEmpty()) {
        previous->setDigit({});
        checkComplete();
    }
}

void LastThreeDigitInput::paste(int fromBox, const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) digits += c;
    }
    if (digits.isEmpty()) return;
    // A whole number pasted in: its last three digits are the ones asked for.
    if (digits.size() > 3) digits = digits.right(3);
    int start = digits.size() >= 3 ? 0 : fromBox;
    for (int i = 0; i < digits.size() && start + i < 3; ++i) {
        boxes_[size_t(start + i)]->setDigit(digits.mid(i, 1));
    }
    const int next = std::min(2, start + int(digits.size()));
    if (!isComplete()) boxes_[size_t(next)]->setFocus(Qt::OtherFocusReason);
    checkComplete();
}

void LastThreeDigitInput::checkComplete() {
    if (isComplete()) {
        // Every completion counts, also after a digit was changed in place.
        complete_ = true;
        if (QWidget* focused = focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
        for (SingleDigitBox* box : boxes_) box->clearFocus();
        if (onCompleted_) onCompleted_(digits());
        return;
    }
    markIncomplete();
}

void LastThreeDigitInput::markIncomplete() {
    if (!complete_) return;
    complete_ = false;
    if (onIncomplete_) onIncomplete_();
}

}  // namespace zenmark
