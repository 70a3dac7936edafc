/*
 * Row wrapper that takes its content as a child and slides it left by offset_, painting a red
 * strip with a bin in the space the content leaves. Mouse press, move and release set offset_
 * directly; on release the row either asks for removal or animates back through spring_, whose
 * values also pass through setOffset. The Delete key and the context menu reach the same
 * askToRemove, and removable_ gates every path.
 */
#include "widgets/inputs/swipe_to_remove.h"

#include "config/theme/motion.h"
#include "config/theme/theme.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/focus_ring.h"
#include "widgets/platform_icon.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace zenmark {
namespace {

constexpr PlatformIcon::Glyph deleteGlyph = 0xe872;
constexpr int springMs = 200;
constexpr double rowRadius = 10;

}  // namespace

SwipeToRemove::SwipeToRemove(QWidget* content, std::function<void()> onRemoveAsked, QWidget* parent)
    : QWidget(parent), content_(content), onRemoveAsked_(std::move(onRemoveAsked)) {
    installAccessibleInterfaces();  // a reader sees a list item it can remove
    // The content becomes a child so that moving it inside this widget uncovers what paintEvent
    // draws.
    content_->setParent(this);
    // The content covers the whole row, so the focus outline is drawn above it.
    showFocusRing(this, rowRadius);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(tr("Press Delete to remove"));
    spring_ = new QVariantAnimation(this);
    spring_->setDuration(springMs);
    spring_->setEasingCurve(Motion::easeInOut());
    // Each animation step goes through setOffset, so the spring gets the same clamp and repaint as
    // a drag.
    connect(spring_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toDouble()); });
}

void SwipeToRemove::setRemovable(bool removable) {
    removable_ = removable;
    setAccessibleDescription(removable ? tr("Press Delete to remove") : QString());
    // A row that becomes unremovable jumps back to rest without animating.
    if (!removable) setOffset(0);
}

void SwipeToRemove::springBack() {
    spring_->stop();
    // The spring starts from wherever the row is now, so it goes on smoothly after a drag or from
    // the middle of a spring.
    spring_->setStartValue(offset_);
    spring_->setEndValue(0.0);
    spring_->start();
}

QSize SwipeToRemove::sizeHint() const {
    return content_->sizeHint();
}

QSize SwipeToRemove::minimumSizeHint() const {
    return content_->minimumSizeHint();
}

void SwipeToRemove::setOffset(double offset) {
    // The offset is never above 0: dragging right does not move the content.
    offset_ = std::min(0.0, offset);
    content_->move(int(offset_), 0);
    update();
}

void SwipeToRemove::resizeEvent(QResizeEvent*) {
    // After a resize the content takes the row's full size but keeps its current offset.
    content_->setGeometry(int(offset_), 0, width(), height());
}

void SwipeToRemove::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At rest the content covers the whole row, so nothing is painted.
    if (offset_ < 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::alertRed));
        painter.drawRoundedRect(QRectF(rect()), rowRadius, rowRadius);
        // The 28 × 28 bin ends 16 px before the row's right edge and is centred vertically.
        const QRectF bin(width() - 44, (height() - 28) / 2.0, 28, 28);
        PlatformIcon::paint(painter, bin, deleteGlyph, color(Palette::white));
    }
}

void SwipeToRemove::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and any press on an unremovable row, start no drag.
    if (event->button() != Qt::LeftButton || !removable_) return QWidget::mousePressEvent(event);
    spring_->stop();
    dragging_ = true;
    // The stored point is the press point minus the current offset, so grabbing a row that is
    // already shifted carries on from there. With offset -30 and a press at x 200, pressX_ is 230;
    // moving to x 150 then gives offset -80.
    pressX_ = event->position().x() - offset_;
    event->accept();
}

void SwipeToRemove::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    setOffset(event->position().x() - pressX_);
}

void SwipeToRemove::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    setOffset(event->position().x() - pressX_);
    // For a 300 px row, a release at -100 or further asks for removal, and -99 springs back. After
    // asking, the row stays shifted until the owner removes it or calls springBack.
    if (-offset_ >= width() * threshold) {
        askToRemove();
    } else {
        springBack();
    }
}

void SwipeToRemove::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && removable_) {
        askToRemove();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SwipeToRemove::contextMenuEvent(QContextMenuEvent* event) {
    if (!removable_) return;
    auto* menu = new QMenu(this);
    // The menu deletes itself once it closes, so a new menu on each right-click does not pile up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Remove"), this, [this] { askToRemove(); });
    menu->popup(event->globalPos());
}

void SwipeToRemove::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SwipeToRemove::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void SwipeToRemove::askToRemove() {
    if (!removable_) return;
    if (onRemoveAsked_) onRemoveAsked_();
}

}  // namespace zenmark
