/*
 * Draws the coloured message boxes that the window's message bar queue shows, and maps each
 * message kind to its pair of box and bubble colours. The kind constructor looks both colours up
 * through messageColors and delegates to the full constructor. paintEvent fills the rounded box,
 * clips the bubble picture to it, then draws the elided title at the top of textRect and the
 * wrapped message lines pinned to its bottom. showMessage finds the host from any widget of the
 * window and queues a new snack bar with its duration.
 */
#include "widgets/custom_snack_bar.h"

#include "app/message_bar_host.h"
#include "widgets/svg_icon.h"
#include "widgets/text_layout.h"

#include <QPainter>
#include <QPainterPath>

namespace zenmark {
namespace {
constexpr double cornerRadius = 20;
constexpr double innerMargin = 16;
constexpr double leadingColumn = 50;
// Drawn at the lower left of the box, so its 50 px width fills the leading column that textRect
// leaves free.
constexpr QSizeF bubbleSize(50, 88);
constexpr auto bubblePicture = ":/assets/icons/RedBubbles.svg";
}  // namespace

MessageColors messageColors(MessageKind kind) {
    switch (kind) {
        case MessageKind::Success:
            return {QColor::fromRgba(0xFF06713F), zenmark::color(Palette::deepGreen)};
        case MessageKind::Warning:
            return {QColor::fromRgba(0xFFEE8E30), QColor::fromRgba(0xFFCB5A2C)};
        case MessageKind::Error:
            return {QColor::fromRgba(0xFFF64A3A), QColor::fromRgba(0xFFC51A11)};
        case MessageKind::Information:
            return {QColor::fromRgba(0xFF0370DD), QColor::fromRgba(0xFF024584)};
    }
    // Reached only for a value outside the four kinds; both colours are then default-constructed
    // (invalid) QColors.
    return {};
}

CustomSnackBar::CustomSnackBar(const AppTextTheme& textTheme, QColor color, QColor bubbleColor,
                               const QString& title, const QString& message, QWidget* parent)
    : QWidget(parent),
      textTheme_(textTheme),
      color_(color),
      bubbleColor_(bubbleColor),
      title_(title),
      message_(message) {
    // Keeps the widget's corners outside the rounded shape see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Painted text: a reader hears the title, then the message.
    setAccessibleName(title);
    setAccessibleDescription(message);
}

CustomSnackBar::CustomSnackBar(MessageKind kind, const QString& title, const QString& message,
                               QWidget* parent)
    : CustomSnackBar(AppTheme::darkThemeMode(AppTheme::windowWidth).text, messageColors(kind).color,
                     messageColors(kind).bubbleColor, title, message, parent) {}

QSize CustomSnackBar::sizeHint() const {
    // The height is fixed at boxHeight, the same value heightForWidth returns for any width.
    return QSize(AppTheme::windowWidth - 16, boxHeight);
}

QRectF CustomSnackBar::textRect() const {
    // Example at width 400: the text spans x 66 to 384 (16 margin plus the 50 px column on the
    // left, 16 on the right) and y 16 to 94.
    return QRectF(0, 0, width(), boxHeight)
        .adjusted(innerMargin + leadingColumn, innerMargin, -innerMargin, -innerMargin);
}

QStringList CustomSnackBar::messageLines() const {
    // Uses the same font and width as paintEvent, so the lines returned are the ones drawn, capped
    // at two.
    return wrapLines(message_, textTheme_.headline14.font(true), textRect().width(), 2);
}

void CustomSnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Built from boxHeight, not height(), so a taller widget leaves everything below the box
    // transparent.
    const QRectF box(0, 0, width(), boxHeight);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, color_);

    // save/restore keeps the clip path from cutting the text drawn afterwards.
    painter.save();
    painter.setClipPath(shape);
    // The picture's top is 110 − 88 = 22 px down, so it reaches the bottom edge and the clip
    // rounds its lower left corner.
    SvgIcon::paint(painter, QRectF(QPointF(0, box.bottom() - bubbleSize.height()), bubbleSize),
                   bubblePicture, bubbleColor_);
    painter.restore();

    const QRectF text = textRect();
    painter.setPen(zenmark::color(Palette::textPrimary));
    const QFont titleFont = textTheme_.display20.font(true);
    painter.setFont(titleFont);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                     QFontMetricsF(titleFont).elidedText(title_, Qt::ElideRight, text.width()));

    const QFont messageFont = textTheme_.headline14.font(true);
    painter.setFont(messageFont);
    const QStringList lines = messageLines();
    const double lineHeight = QFontMetricsF(messageFont).height();
    // Bottom-aligns the message: with two lines of height h the first starts at text.bottom − 2h,
    // leaving the title at the top.
    double y = text.bottom() - lineHeight * lines.size();
    for (const QString& line : lines) {
        painter.drawText(QRectF(text.left(), y, text.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

void showMessage(const QWidget* from, MessageKind kind, const QString& title,
                 const QString& message, int durationMs) {
    MessageBarHost* host = MessageBarHost::of(from);
    // With no host for this window the message is dropped.
    if (!host) return;
    host->enqueue(MessageBar{new CustomSnackBar(kind, title, message), durationMs, Qt::transparent,
                             title + QLatin1Char('\n') + message});
}

}  // namespace zenmark
