#pragma once

#include "config/theme/motion.h"

#include <QWidget>

class QVariantAnimation;

namespace zenmark {

// One box that holds a single decimal digit: 60 × 80, rounded, its border red while empty,
// amber while focused and green once filled. It takes only the digits 0 to 9; Backspace and
// pasting are reported to the owner, which decides where the focus goes.
class SingleDigitBox : public QWidget {
    Q_OBJECT
  public:
    explicit SingleDigitBox(QWidget* parent = nullptr);

    QString digit() const { return digit_; }
    void setDigit(const QString& digit);  // "" empties the box
    QColor borderColor() const;

    QSize sizeHint() const override { return {boxWidth, boxHeight}; }

    static constexpr int boxWidth = 60;
    static constexpr int boxHeight = 80;
    static constexpr int enterAnimationMs = Motion::digitEnterMs;

  signals:
    void digitTyped(const QString& digit);
    // Backspace in a box that was empty already.
    void backspaceOnEmpty();
    void cleared();
    void textPasted(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  private:
    QString digit_;
    QVariantAnimation* enter_;
};

}  // namespace zenmark
