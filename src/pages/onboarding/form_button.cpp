/*
 * Draws a form button as a filled pill or as flat text, with a spinning busy ring. The constructor
 * sets up an endless 0→360 animation, and each of its value changes forces a repaint. setBusy
 * starts or stops that animation and disables the button, while setSucceeded only sets a flag and
 * repaints. paintEvent draws the background and focus ring, then exactly one foreground in
 * priority order: the ring while busy, else the tick after success, else the label. sizeHint and
 * paintEvent use the same headline font, so the measured width matches the drawn text.
 */
#include "pages/onboarding/form_button.h"
#include "config/theme/motion.h"

#include "config/theme/theme.h"
#include "widgets/platform_icon.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zenmark {
namespace {
// Fixed heights returned by sizeHint; the constructor's fixed vertical size policy keeps the
// button at this height.
constexpr int filledHeight = 44;
constexpr int flatHeight = 32;
// Duration of one full turn of the busy ring, in milliseconds.
constexpr int spinMs = Motion::spinTurnMs;
}  // namespace

FormButton::FormButton(const QString& label, Kind kind, QWidget* parent)
    : Pressable(parent), label_(label), kind_(kind), spin_(new QVariantAnimation(this)) {
    setAccessibleName(label);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(spinMs);
    // A loop count of -1 repeats the turn until setBusy(false) calls stop().
    spin_->setLoopCount(-1);
    // Nothing else repaints during the spin; without this the ring would stay frozen at its first
    // angle.
    connect(spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // A filled button takes the row's spare width, a flat one keeps its hinted width, and both
    // stay at the fixed height.
    setSizePolicy(kind == Kind::Filled ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                  QSizePolicy::Fixed);
}

void FormButton::setBusy(bool busy) {
    // Returns early on a repeated call, so the ring is not restarted from 0 and the accessible
    // description is not rewritten.
    if (busy == busy_) return;
    busy_ = busy;
    // Disabling while busy stops a second press from sending another request before the first
    // answers.
    setEnabled(!busy);
    setAccessibleDescription(busy ? QStringLiteral("Busy") : QString());
    if (busy) {
        spin_->start();
    } else {
        spin_->stop();
    }
    update();
}

void FormButton::setSucceeded(bool succeeded) {
    succeeded_ = succeeded;
    update();
}

QSize FormButton::sizeHint() const {
    const QFont font = AppTheme::darkThemeMode(this).text.headline14.font(true);
    const int textWidth = QFontMetrics(font).horizontalAdvance(label_);
    // The label's width plus 16 px on each side; for example, a label 60 px wide gives a filled
    // button 92×44 or a flat one 92×32.
    return QSize(textWidth + 32, kind_ == Kind::Filled ? filledHeight : flatHeight);
}

void FormButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 2 px focus pen, which is centred on the outline, stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool filled = kind_ == Kind::Filled;
    if (filled) {
        QColor fill = color(isDown() ? Palette::deepGreen : Palette::surfaceRaised);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // A corner radius of half the height gives fully round ends.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The hover tint is a 15 % overlay of textMuted, drawn only when the button is not
        // pressed, so a press shows plain deepGreen.
        if (isHovered() && !isDown()) {
            QColor highlight = color(Palette::textMuted);
            highlight.setAlphaF(0.15);
            painter.setBrush(highlight);
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
    }
    // The focus ring is drawn for both kinds, so a flat button also shows keyboard focus.
    if (hasFocus()) {
        painter.setPen(QPen(color(Palette::accentAmber), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

    if (busy_) {
        const double d = box.height() * 0.5;
        const QRectF ring(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
        painter.setPen(QPen(color(Palette::brandGreen), 3, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree; the animation value is negated so the ring
        // turns clockwise. For example, a value of 90 gives a start of -1440.
        const int start = int(-spin_->currentValue().toDouble() * 16);
        // A 270° arc leaves a quarter gap, which makes the rotation visible.
        painter.drawArc(ring, start, 270 * 16);
        // Returns here so the label is hidden while busy; busy also takes precedence over the
        // success tick.
        return;
    }
    if (succeeded_) {
        const double d = box.height() * 0.6;
        PlatformIcon::paint(painter,
                            QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d),
                            PlatformIcon::check, color(Palette::brandGreen));
        return;
    }
    const QColor textColor = color(filled ? Palette::textPrimary : Palette::brandGreen);
    // A disabled button draws its label grey, for example the login button held disabled after a
    // success.
    painter.setPen(isEnabled() ? textColor : color(Palette::neutralGrey));
    painter.setFont(AppTheme::darkThemeMode(this).text.headline14.font(true));
    painter.drawText(box, Qt::AlignCenter, label_);
}

}  // namespace zenmark
