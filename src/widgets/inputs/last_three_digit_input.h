#pragma once

#include <QWidget>

#include <array>
#include <functional>

namespace zenmark {

class SingleDigitBox;

// The last three digits of a hall ticket number in three digit boxes. Typing (also over a
// digit already there) moves on to the next box, Backspace in an empty box moves back, and
// pasting three digits fills all three. When the last box is typed (or a paste fills them) and
// all three hold a digit, `onCompleted` gets them and the boxes give up the focus; when a digit
// goes or is typed over, `onIncomplete` is told, so that no one acts on digits no longer shown.
class LastThreeDigitInput : public QWidget {
    Q_OBJECT
  public:
    explicit LastThreeDigitInput(std::function<void(const QString&)> onCompleted,
                                 std::function<void()> onIncomplete = {},
                                 QWidget* parent = nullptr);

    QString digits() const;  // what the boxes show, empty boxes left out
    bool isComplete() const;
    SingleDigitBox* box(int index) const { return boxes_.at(size_t(index)); }
    // Fills the boxes from the digits of `text`, from the first box when it holds three.
    void paste(int fromBox, const QString& text);
    void focusFirstEmptyBox();

  private:
    void typed(int index);
    void cleared();
    void backspaceOnEmpty(int index);
    void checkComplete();
    void markIncomplete();

    std::function<void(const QString&)> onCompleted_;
    std::function<void()> onIncomplete_;
    std::array<SingleDigitBox*, 3> boxes_{};
    bool complete_ = false;
};

}  // namespace zenmark
