/*
 * Draws a row of grey page dots with a green dot on the current page. When setCurrent moves it,
 * the green dot travels to its new place over the jump animation, growing and rising in an arc on
 * the way. The animation only triggers repaints: paintEvent reads its progress and interpolates
 * between from_ and current_. While the animation is stopped, the green dot rests on current_.
 */
#include "pages/intro/page_dots.h"

#include "config/theme/motion.h"
#include "config/theme/theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace zenmark {
namespace {
constexpr int jumpMs = Motion::dotJumpMs;
}

PageDots::PageDots(int count, QWidget* parent)
    : QWidget(parent), count_(count), jump_(new QVariantAnimation(this)) {
    jump_->setStartValue(0.0);
    jump_->setEndValue(1.0);
    jump_->setDuration(jumpMs);
    connect(jump_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setAccessibleName(QStringLiteral("Page 1 of %1").arg(count));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageDots::setCurrent(int index) {
    // Setting the index it already has does nothing, so the jump is not replayed.
    if (index == current_) return;
    from_ = current_;
    current_ = index;
    setAccessibleName(QStringLiteral("Page %1 of %2").arg(index + 1).arg(count_));
    // Stopping first makes a jump already under way start again from 0. The new jump starts from
    // the previous current page, not from where the dot was drawn mid-jump.
    jump_->stop();
    jump_->start();
    update();
}

QSize PageDots::sizeHint() const {
    // Width is the dots and gaps plus two dots' worth of room, and height is two dots plus the
    // jump. For 8 pages that is 8·10 + 7·8 + 20 = 156 by 10·2 + 20 = 40.
    return QSize(count_ * dotSize + (count_ - 1) * gap + 2 * dotSize, dotSize * 2 + jumpHeight);
}

double PageDots::dotX(double index) const {
    const double total = count_ * dotSize + (count_ - 1) * gap;
    // Centres the row in the widget. At width 156 with 8 dots the row is 136 wide, so dot i starts
    // at 10 + 18i. A fractional index places the moving dot between two dots.
    return (width() - total) / 2.0 + index * (dotSize + gap);
}

void PageDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The row sits half a dot above the bottom edge.
    const double baseY = height() - dotSize * 1.5;
    painter.setBrush(color(Palette::shimmerBase));
    for (int i = 0; i < count_; ++i) painter.drawEllipse(QRectF(dotX(i), baseY, dotSize, dotSize));

    const bool running = jump_->state() == QAbstractAnimation::Running;
    const double p = running ? jump_->currentValue().toDouble() : 1.0;
    // Half way (p = 0.5) the green dot is 20 wide and 20 above the row. At p = 0 and p = 1 it is
    // 10 wide and on the row.
    const double bump = std::sin(M_PI * p);  // 0 at both ends, 1 half way
    const double size = dotSize * (1 + bump);
    const double centreX = dotX(from_ + (current_ - from_) * p) + dotSize / 2.0;
    const double centreY = baseY + dotSize / 2.0 - jumpHeight * bump;
    painter.setBrush(color(Palette::brandGreen));
    painter.drawEllipse(QPointF(centreX, centreY), size / 2, size / 2);
}

}  // namespace zenmark
