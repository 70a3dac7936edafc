/*
 * Shows a text that types itself out: a timer reveals one more character on each tick until all of
 * it shows. The sizing functions always report the height of the full text at the current width,
 * so the layout does not change as letters appear. start() begins typing only the first time it is
 * called. finish() stops the timer, shows everything and marks the text as started, so a later
 * start() does nothing.
 */
#include "pages/intro/typed_text.h"

#include "config/theme/theme.h"

#include <QPainter>

namespace zenmark {

TypedText::TypedText(const QString& text, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), text_(text), alignment_(alignment) {
    setAccessibleName(text);
    setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display20.font());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    timer_.setInterval(letterMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Each tick shows one more character. When the count reaches the length it is clamped
        // there and the timer stops, so an empty text is complete on the first tick.
        if (++shown_ >= text_.size()) {
            shown_ = int(text_.size());
            timer_.stop();
        }
        update();
    });
}

void TypedText::start() {
    // A second call returns here, so the timer is neither restarted nor started twice.
    if (started_) return;
    started_ = true;
    timer_.start();
}

void TypedText::finish() {
    started_ = true;
    timer_.stop();
    shown_ = int(text_.size());
    update();
}

int TypedText::flags() const {
    return int(alignment_) | Qt::TextWordWrap;
}

int TypedText::heightForWidth(int width) const {
    // Measures the whole text, not the part shown, wrapped at the given width inside a box tall
    // enough not to cut it. A width of zero or less counts as 1, and two pixels are added to the
    // height.
    const QRect box =
        QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(width, 1), 100000), flags(), text_);
    return box.height() + 2;
}

QSize TypedText::sizeHint() const {
    // Prefers the window width less 40, and a height no smaller than the current minimum height.
    const int width = AppTheme::windowWidth - 40;
    return QSize(width, std::max(heightForWidth(width), minimumHeight()));
}

QSize TypedText::minimumSizeHint() const {
    // Before the widget has a width, the height is taken at the preferred width.
    return QSize(0, heightForWidth(width() > 0 ? width() : sizeHint().width()));
}

void TypedText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Not every holder (a scroll view's column) asks for the height at the given width, so
    // the widget holds out for the full text's height itself.
    const int needed = heightForWidth(width());
    if (minimumHeight() != needed) setMinimumHeight(needed);
}

void TypedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color(Palette::textPrimary));
    // Vertical alignment is forced to the top, so the partial text grows downward from where the
    // full text will start.
    painter.drawText(rect(), flags() & ~int(Qt::AlignVCenter | Qt::AlignBottom) | Qt::AlignTop,
                     shownText());
}

}  // namespace zenmark
