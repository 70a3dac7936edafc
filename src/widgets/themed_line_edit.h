#pragma once

#include <QColor>
#include <QLineEdit>
#include <QTimer>

namespace zenmark {

// The line edit inside the app's fields: its text cursor is painted in the theme's cursor
// colour (accentAmber), where Qt would invert whatever lies under it. The cursor blinks at
// the platform's rate and shows steadily again while the user types or moves it.
class ThemedLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit ThemedLineEdit(QWidget* parent = nullptr);

    QColor cursorColor() const;
    // Where the cursor is painted now (empty when it is not shown).
    QRect paintedCursorRect() const;

    static constexpr int cursorWidth = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void restartBlink();

    QTimer blink_;
    bool cursorOn_ = false;
};

}  // namespace zenmark
