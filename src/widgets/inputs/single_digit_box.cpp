/*
 * A focusable box that paints its own border and digit. keyPressEvent changes the digit through
 * setDigit and reports each change as a signal, and the owning input uses these signals to move
 * the focus. When a new digit arrives, setDigit restarts a short scale animation, and paintEvent
 * reads its current value to grow the digit from 0.6 to full size. The input method is told
 * "digits only" both by the hint and by inputMethodQuery.
 */
#include "widgets/inputs/single_digit_box.h"

#include "config/theme/motion.h"
#include "config/theme/theme.h"
#include "widgets/accessible_interfaces.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace zenmark {
namespace {
constexpr double radius = 20;
}

SingleDigitBox::SingleDigitBox(QWidget* parent)
    : QWidget(parent), enter_(new QVariantAnimation(this)) {
    installAccessibleInterfaces();  // a reader sees a text field, not a bare box
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(boxWidth, boxHeight);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    enter_->setStartValue(0.6);
    enter_->setEndValue(1.0);
    enter_->setDuration(enterAnimationMs);
    enter_->setEasingCurve(Motion::easeIn());
    connect(enter_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void SingleDigitBox::setDigit(const QString& digit) {
    // Only a digit that differs from the current one animates; setting the same digit again, or
    // emptying the box, just repaints.
    const bool entering = !digit.isEmpty() && digit != digit_;
    digit_ = digit;
    // A reader hears "empty" for an empty box instead of nothing.
    setAccessibleDescription(digit_.isEmpty() ? QStringLiteral("empty") : digit_);
    if (entering) {
        // Stopping first makes a digit typed during a running animation start again from 0.6.
        enter_->stop();
        enter_->start();
    }
    update();
}

QColor SingleDigitBox::borderColor() const {
    if (hasFocus()) return color(Palette::accentAmber);
    if (!digit_.isEmpty()) return color(Palette::brandGreen);
    return color(Palette::alertRed);
}

void SingleDigitBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(borderColor(), 2));
    painter.setBrush(digit_.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(color(Palette::surface)));
    painter.drawRoundedRect(box, radius, radius);
    if (digit_.isEmpty()) return;

    // Once the animation has finished its value is no longer used, and the digit is drawn at scale
    // 1.
    const double scale =
        enter_->state() == QAbstractAnimation::Running ? enter_->currentValue().toDouble() : 1.0;
    // Translating to the centre, scaling and translating back scales around the box centre, so the
    // digit grows in place.
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    painter.setPen(Qt::white);
    painter.setFont(AppTheme::darkThemeMode(this).text.display28.font(true));
    painter.drawText(box, Qt::AlignCenter, digit_);
}

void SingleDigitBox::keyPressEvent(QKeyEvent* event) {
    // A paste changes nothing in this box; the raw clipboard text goes to the owner, which spreads
    // it over the boxes.
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard* clipboard = QApplication::clipboard())
            emit textPasted(clipboard->text());
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (digit_.isEmpty()) {
            // Delete in an empty box does nothing; only Backspace asks the owner to move back.
            if (event->key() == Qt::Key_Backspace) emit backspaceOnEmpty();
        } else {
            setDigit({});
            emit cleared();
        }
        return;
    }
    const QString text = event->text();
    // The text must be a single character from '0' to '9'. Typing over a digit replaces it and
    // still emits digitTyped.
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) {
        setDigit(text);
        emit digitTyped(text);
        return;
    }
    // Everything else (letters, signs) is not taken; Tab and the arrows move on as usual.
    QWidget::keyPressEvent(event);
}

void SingleDigitBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SingleDigitBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void SingleDigitBox::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

QVariant SingleDigitBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // ImhDigitsOnly is reported here whatever the widget's hints hold at the moment.
    if (query == Qt::ImHints) return int(Qt::ImhDigitsOnly);
    return QWidget::inputMethodQuery(query);
}

}  // namespace zenmark
