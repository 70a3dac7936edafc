#include "widgets/themed_line_edit.h"

#include "config/theme/theme.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleHints>

namespace zenmark {
namespace {

// Qt paints the line edit's cursor by inverting the pixels under it; with no width it paints
// none, and ThemedLineEdit paints its own.
class NoTextCursorStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* noTextCursorStyle() {
    static auto* style = new NoTextCursorStyle;  // lives as long as the program
    return style;
}

}  // namespace

ThemedLineEdit::ThemedLineEdit(QWidget* parent) : QLineEdit(parent) {
    setStyle(noTextCursorStyle());
    connect(&blink_, &QTimer::timeout, this, [this] {
        cursorOn_ = !cursorOn_;
        update();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &ThemedLineEdit::restartBlink);
    connect(this, &QLineEdit::textChanged, this, &ThemedLineEdit::restartBlink);
}

QColor ThemedLineEdit::cursorColor() const {
    return cursorColor_.isValid() ? cursorColor_ : AppTheme::darkThemeMode(this).field.cursorColor;
}

void ThemedLineEdit::setCursorColor(QColor color) {
    cursorColor_ = color;
    update();
}

QRect ThemedLineEdit::paintedCursorRect() const {
    if (!cursorOn_ || !hasFocus() || isReadOnly()) return {};
    // cursorRect() is a box around the caret: the caret line sits 5 px in from its left.
    const QRect box = cursorRect();
    return QRect(box.left() + 5, box.top(), cursorWidth, std::max(1, box.height() - 1));
}

void ThemedLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const QRect caret = paintedCursorRect();
    if (caret.isEmpty()) return;
    QPainter painter(this);
    painter.fillRect(caret, cursorColor());
}

void ThemedLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    restartBlink();
}

void ThemedLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    cursorOn_ = false;
    update();
}

void ThemedLineEdit::restartBlink() {
    if (!hasFocus()) return;
    cursorOn_ = true;
    // A flash time of 0 means a cursor that does not blink.
    const int halfPeriod = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (halfPeriod > 0)
        blink_.start(halfPeriod);
    else
        blink_.stop();
    update();
}

}  // namespace zenmark
