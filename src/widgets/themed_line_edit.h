#pragma once

#include <QColor>
#include <QLineEdit>
#include <QTimer>

namespace zenmark {

// A line edit whose text cursor is painted in a colour of the design (by default the theme's
// field cursor colour, accentAmber), where Qt's raster painting would invert whatever lies
// under it. The app's fields, the search fields and the calculator fields use it. The cursor
// blinks at the platform's rate and shows steadily again while the user types or moves it.
class ThemedLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit ThemedLineEdit(QWidget* parent = nullptr);

    QColor cursorColor() const;
    void setCursorColor(QColor color);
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
    QColor cursorColor_;  // invalid: the theme's
};

}  // namespace zenmark
