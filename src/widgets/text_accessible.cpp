/*
 * Gives a digit box that paints its own digit an accessible, editable text. PlainTextInterface
 * answers every text query from one string, with the caret after its last character and nothing
 * selected, and its selection and caret setters do nothing. DigitBoxAccessible supplies the box's
 * digit as that string. It turns every edit from a tool into a key press and release sent to the
 * box, so the box's own key handling decides what it takes and where the focus goes.
 */
#include "widgets/text_accessible.h"

#include "widgets/inputs/single_digit_box.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zenmark {

void PlainTextInterface::selection(int, int* start, int* end) const {
    *start = 0;
    *end = 0;
}

QString PlainTextInterface::text(int startOffset, int endOffset) const {
    const QString all = plainText();
    // A negative or past-the-end end means the end of the text: for "7", text(0, -1) gives "7".
    if (endOffset < 0 || endOffset > all.size()) endOffset = int(all.size());
    // A negative start, or an empty or reversed range, gives an empty string.
    if (startOffset < 0 || startOffset >= endOffset) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

QString PlainTextInterface::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

DigitBoxAccessible::DigitBoxAccessible(SingleDigitBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

SingleDigitBox* DigitBoxAccessible::box() const {
    return static_cast<SingleDigitBox*>(widget());
}

void* DigitBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each cast returns this object seen as the base that was asked for.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DigitBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return box()->digit();
    return QAccessibleWidget::text(t);
}

QAccessible::State DigitBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    return state;
}

QString DigitBoxAccessible::plainText() const {
    return box()->digit();
}

// Through the box's own key handling, so that a digit set by a tool moves the focus on and
// completes the number exactly as a typed one does.
void DigitBoxAccessible::sendKey(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget(), &release);
}

void DigitBoxAccessible::deleteText(int startOffset, int endOffset) {
    // One Delete clears the single digit; nothing is sent for an empty range or an empty box.
    if (startOffset < endOffset && !box()->digit().isEmpty()) sendKey(Qt::Key_Delete, {});
}

void DigitBoxAccessible::insertText(int, const QString& text) {
    // The offset is ignored: the text replaces the whole content.
    replaceText(0, characterCount(), text);
}

void DigitBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const QString digit = text.trimmed();
    if (digit.isEmpty()) {
        deleteText(startOffset, endOffset);
        return;
    }
    // One digit per box; anything else is refused as the keys would refuse it.
    if (digit.size() != 1 || digit[0] < QLatin1Char('0') || digit[0] > QLatin1Char('9')) return;
    // Qt's digit key codes are consecutive, so "7" sends Key_0 + 7, which is Key_7, with the text
    // "7".
    sendKey(Qt::Key_0 + digit[0].digitValue(), digit);
}

}  // namespace zenmark
