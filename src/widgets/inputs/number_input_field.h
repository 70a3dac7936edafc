#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace zenmark {

// What sets one calculator input apart from the other.
struct NumberInputLook {
    QSize size;
    QString hint;
    int maxLength;
    double fontSize;
    double borderWidth;
    QString invalidMessage;  // rich text of the "Invalid Input" alert
};

// The shared part of the calculators' grade inputs: a small centred field that checks its text
// when the user presses Enter and when it loses focus, and opens one "Invalid Input" alert per
// invalid entry (the alert taking focus must not check the same text a second time). "OK"
// empties the field. An empty field (cleared by the user or by "OK") tells `onCleared`, so
// that the page stops counting a value the field no longer shows.
class NumberInputField : public QWidget {
    Q_OBJECT
  public:
    NumberInputField(NumberInputLook look, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    bool isShowingError() const { return showingError_; }
    void setOnCleared(std::function<void()> onCleared) { onCleared_ = std::move(onCleared); }
    QColor borderColor() const;

    // Checks `text`: hands an accepted value on, opens the alert for anything else that is
    // not empty.
    void validateAndSubmit(const QString& text);

    QSize sizeHint() const override { return look_.size; }

  protected:
    // True when the text is a value the page takes; then it has been handed on.
    virtual bool acceptText(const QString& text) = 0;

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showErrorDialog();
    void onFocusChange(bool focused);

    NumberInputLook look_;
    QLineEdit* edit_;
    bool showingError_ = false;
    std::function<void()> onCleared_;
};

}  // namespace zenmark
