/*
 * Shows a horizontal strip of banner buttons moved by a fractional page position. Every change of
 * position_ goes through setPosition, which lays all buttons side by side offset by that position
 * and repaints the dots. The slide animation feeds it values between pages, and the timer calls
 * turnOver. The widget filters events on its own buttons, so drags and arrow keys over a banner
 * move the strip and keyboard focus brings its banner into view. Drags on the strip's own area go
 * to its mouse handlers. Hiding stops the timer and the slide, and showing restarts the timer.
 */
#include "pages/dashboard/notification_banner.h"

#include "config/theme/theme.h"
#include "pages/dashboard/image_button.h"
#include "pages/feature_pages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace zenmark {

namespace {
constexpr int dotSize = 5;
constexpr int dotGap = 5;
constexpr int dotsAboveEdge = 3;
constexpr int swipeDistance = 40;
}  // namespace

NotificationBanners::NotificationBanners(std::vector<BannerRecord> bannerList, QWidget* parent)
    : QWidget(parent),
      banners_(std::move(bannerList)),
      timer_(new QTimer(this)),
      slide_(new QVariantAnimation(this)) {
    setObjectName("NotificationBanners");
    setAccessibleName(QStringLiteral("Banners"));
    for (const BannerRecord& banner : banners_) {
        auto* button = new ImageButton(banner.imageUrl, banner.redirectUrl, this);
        // Each button is captured by pointer and passed as the widget from which its own redirect
        // URL is opened.
        button->setOnPressed([button] { openBannerTarget(button, button->redirectUrl()); });
        // The filter lets this strip see each button's presses, releases, focus and keys before
        // the button does.
        button->installEventFilter(this);
        buttons_.push_back(button);
    }
    slide_->setDuration(slideMs);
    slide_->setEasingCurve(QEasingCurve::InCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(value.toDouble()); });
    timer_->setInterval(turnIntervalMs);
    connect(timer_, &QTimer::timeout, this, &NotificationBanners::turnOver);
    // With an empty list the strip takes no space and the timer never starts; each method that
    // moves the strip also returns early on an empty list.
    if (buttons_.empty()) {
        setFixedSize(0, 0);
    } else {
        timer_->start();
    }
}

int NotificationBanners::currentPage() const {
    // Rounds to the nearest page: 1.6 during a slide from 1 to 2 counts as page 2.
    return int(std::lround(position_));
}

bool NotificationBanners::isTurning() const {
    return timer_->isActive();
}

void NotificationBanners::turnOver() {
    if (buttons_.empty()) return;
    // floor, not rounding: at 1.6 during a slide toward 2, the next turn still targets page 2
    // rather than skipping to 3.
    const int page = int(std::floor(position_));
    // From the last page the strip jumps back to page 0 without sliding.
    if (page >= int(buttons_.size()) - 1) {
        goToPage(0, false);
    } else {
        goToPage(page + 1, true);
    }
}

void NotificationBanners::goToPage(int page, bool animated) {
    if (buttons_.empty()) return;
    // Clamping keeps moves past either end on the first or last page. On page 0, a rightward swipe
    // asks for -1 and stays on 0.
    page = std::clamp(page, 0, int(buttons_.size()) - 1);
    // Stopping first means a new slide starts from wherever position_ is now, including partway
    // through a slide.
    slide_->stop();
    if (!animated) {
        setPosition(page);
        return;
    }
    slide_->setStartValue(position_);
    slide_->setEndValue(double(page));
    slide_->start();
}

void NotificationBanners::setPosition(double position) {
    position_ = position;
    layoutButtons();
    update();
}

QRectF NotificationBanners::bannerRect(int index) const {
    // The banner is centred vertically, raised 4 px, and never placed above the top. For a height
    // of 120, top is (120 − 100) / 2 − 4 = 6.
    const double top = std::max(0.0, (height() - ImageButton::bannerHeight) / 2.0 - 4);
    // Example: with a width of 300 and position 0.5, banner 1 sits at x 150 and banner 0 at x
    // −150.
    return QRectF((index - position_) * width(), top, width(), ImageButton::bannerHeight);
}

void NotificationBanners::layoutButtons() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(bannerRect(int(i)).toRect());
    }
}

void NotificationBanners::resizeEvent(QResizeEvent*) {
    layoutButtons();
}

void NotificationBanners::paintEvent(QPaintEvent*) {
    if (!showsDots()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int count = int(buttons_.size());
    // Three dots give a row 3 × 5 + 2 × 5 = 25 px wide.
    const double rowWidth = count * dotSize + (count - 1) * dotGap;
    const double left = (width() - rowWidth) / 2.0;
    const double top = height() - dotsAboveEdge - dotSize;
    painter.setBrush(color(Palette::surfaceRaised));
    for (int i = 0; i < count; ++i) {
        painter.drawEllipse(QRectF(left + i * (dotSize + dotGap), top, dotSize, dotSize));
    }
    // The current mark stretches from dot to dot while the strip moves.
    const double from = std::floor(position_);
    const double fraction = position_ - from;
    const double start = left + from * (dotSize + dotGap);
    const double stretch = (dotSize + dotGap) * fraction;
    painter.setBrush(color(Palette::textPrimary));
    painter.drawRoundedRect(
        QRectF(start + std::max(0.0, stretch * 2 - (dotSize + dotGap)), top,
               dotSize + std::min(stretch * 2, (dotSize + dotGap) * 1.0), dotSize),
        dotSize / 2.0, dotSize / 2.0);
}

bool NotificationBanners::eventFilter(QObject* watched, QEvent* event) {
    // Drags that start on a banner move the strip; a banner only takes a still press.
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is mapped from global coordinates into the strip's own, so dx compares points
        // in one frame even though the event was sent to a button.
        pressAt_ = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at =
            mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        const int dx = at.x() - pressAt_.x();
        // Example: dx −50 moves to the next page; dx −30 is under 40, so the release falls through
        // to the button as an ordinary click.
        if (std::abs(dx) >= swipeDistance) {
            goToPage(currentPage() + (dx < 0 ? 1 : -1), true);
            timer_->start();  // a swipe restarts the wait for the next turn
            if (auto* button = qobject_cast<ImageButton*>(watched)) {
                // Lift the press without a click.
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(button, &leave);
            }
            // Returning true keeps the release from the button, so a swipe does not also open the
            // banner.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Tab onto a banner beside the one shown brings it into view.
        const auto found = std::find(buttons_.begin(), buttons_.end(), watched);
        // page is only used after the check below; when the watched object is not a button, found
        // is end().
        const int page = int(found - buttons_.begin());
        if (found != buttons_.end() && page != currentPage()) {
            // The jump is immediate so that the focused banner is on screen at once.
            goToPage(page, false);
            timer_->start();
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            const int page = currentPage() + (key->key() == Qt::Key_Right ? 1 : -1);
            goToPage(page, true);
            // Focus moves only when the requested page exists. At either end goToPage has clamped
            // the move, and focus stays where it is.
            if (page >= 0 && page < bannerCount()) buttons_[size_t(page)]->setFocus();
            return true;
        }
    }
    // Every other event reaches the button unchanged.
    return QWidget::eventFilter(watched, event);
}

void NotificationBanners::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position().toPoint();
}

void NotificationBanners::mouseReleaseEvent(QMouseEvent* event) {
    const int dx = event->position().toPoint().x() - pressAt_.x();
    // The same 40 px rule applies to drags that start on the strip outside any banner.
    if (std::abs(dx) >= swipeDistance) goToPage(currentPage() + (dx < 0 ? 1 : -1), true);
}

void NotificationBanners::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}

void NotificationBanners::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The timer is restarted only if it is not already running, so showing does not reset a wait
    // under way; it never starts with no banners.
    if (!buttons_.empty() && !timer_->isActive()) timer_->start();
}

void NotificationBanners::hideEvent(QHideEvent* event) {
    // Off screen the strip stands still.
    timer_->stop();
    slide_->stop();
    QWidget::hideEvent(event);
}

}  // namespace zenmark
