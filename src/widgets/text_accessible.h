#pragma once

#include <QAccessibleWidget>

namespace zenmark {

class SingleDigitBox;

// The text interface over one plain string, caret at its end and nothing selected: what a
// reader reads, character by character, of a control that paints its own text.
class PlainTextInterface : public QAccessibleTextInterface {
  public:
    virtual QString plainText() const = 0;

    void selection(int, int* start, int* end) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return int(plainText().size()); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(plainText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

// One hall ticket digit box as a reader sees it: a text field that holds its digit. A tool
// that sets or deletes the text does what the keys would: the box takes a digit only, and
// moves the focus on as typing does.
class DigitBoxAccessible : public QAccessibleWidget,
                           public PlainTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit DigitBoxAccessible(SingleDigitBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QString plainText() const override;
    using PlainTextInterface::text;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    SingleDigitBox* box() const;
    void sendKey(int key, const QString& text);
};

}  // namespace zenmark
