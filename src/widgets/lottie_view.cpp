/*
 * LottieAnimation wraps an rlottie animation loaded from bytes or from a file and renders single
 * frames into QImages. After a failed load it holds no animation, and its queries then return zero
 * or empty values. LottieView owns one and drives the frame number with a linear QVariantAnimation
 * that runs from 0 to the last frame over the animation's duration. Each new integer frame
 * repaints, rendering that frame at device resolution into a rectangle chosen by the fit mode. A
 * new source or loop setting restarts playback; the clock starts only while the view is visible,
 * and a looping clock stops when the view is hidden.
 */
#include "widgets/lottie_view.h"

#include "config/theme/theme.h"
#include "core/json_reader.h"
#include "widgets/platform_icon.h"

#include <rlottie.h>

#include <QFile>
#include <QPainter>
#include <QVariantAnimation>

#include <atomic>
#include <cmath>

namespace zenmark {

LottieAnimation::LottieAnimation() = default;
LottieAnimation::~LottieAnimation() = default;
LottieAnimation::LottieAnimation(LottieAnimation&&) noexcept = default;
LottieAnimation& LottieAnimation::operator=(LottieAnimation&&) noexcept = default;

LottieAnimation LottieAnimation::fromData(const QByteArray& json) {
    // The player caches by key; every load gets its own key and no cache, so two different
    // animations can never be confused.
    static std::atomic<int> counter{0};
    LottieAnimation result;
    // The result starts with no animation, and each early return hands it back that way.
    if (json.isEmpty()) return result;
    // Banner animations come from any address; the player's reader recurses without a limit,
    // so a text nested past ours never reaches it.
    if (!readJson(json).ok()) return result;
    result.animation_ = rlottie::Animation::loadFromData(
        json.toStdString(), "zenmark-" + std::to_string(counter++), "", false);
    // An animation with zero frames is dropped, so a kept animation always has at least one frame.
    if (result.animation_ && result.animation_->totalFrame() == 0) result.animation_.reset();
    return result;
}

LottieAnimation LottieAnimation::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return fromData(file.readAll());
}

int LottieAnimation::frameCount() const {
    return animation_ ? static_cast<int>(animation_->totalFrame()) : 0;
}

double LottieAnimation::frameRate() const {
    return animation_ ? animation_->frameRate() : 0;
}

int LottieAnimation::durationMs() const {
    // Seconds become rounded milliseconds: 2.5 s gives 2500.
    return animation_ ? static_cast<int>(std::lround(animation_->duration() * 1000)) : 0;
}

QSize LottieAnimation::naturalSize() const {
    if (!animation_) return {};
    size_t w = 0, h = 0;
    animation_->size(w, h);
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QImage LottieAnimation::renderFrame(int frame, QSize size) const {
    if (!animation_ || size.isEmpty()) return {};
    // The player writes premultiplied ARGB32 in the machine's byte order, as Qt does.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's memory is not initialised, so the image is cleared to transparent first.
    image.fill(Qt::transparent);
    // bytesPerLine is passed as the row stride, so any row padding in the QImage is respected.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), size_t(size.width()),
                             size_t(size.height()), size_t(image.bytesPerLine()));
    const int last = std::max(0, frameCount() - 1);
    // The frame is clamped: with 60 frames, -3 renders frame 0 and 75 renders frame 59.
    animation_->renderSync(size_t(std::clamp(frame, 0, last)), surface);
    return image;
}

LottieView::LottieView(QWidget* parent) : QWidget(parent), clock_(new QVariantAnimation(this)) {
    clock_->setEasingCurve(QEasingCurve::Linear);
    connect(clock_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const int frame = value.toInt();
        // The clock reports many values per frame; only a change of the integer frame causes a
        // repaint.
        if (frame == frame_) return;
        frame_ = frame;
        update();
    });
    // With a loop count of -1 the clock never finishes, so only a one-shot play emits finished.
    connect(clock_, &QVariantAnimation::finished, this, &LottieView::finished);
}

LottieView::LottieView(const QString& path, QSize size, QWidget* parent) : LottieView(parent) {
    setPreferredSize(size);
    setSource(path);
}

LottieView::~LottieView() = default;

void LottieView::setSource(const QString& path) {
    animation_ = LottieAnimation::fromFile(path);
    restart();
}

void LottieView::setData(const QByteArray& json) {
    animation_ = LottieAnimation::fromData(json);
    restart();
}

void LottieView::setLoop(bool loop) {
    loop_ = loop;
    restart();
}

void LottieView::setFit(Fit fit) {
    fit_ = fit;
    update();
}

void LottieView::setPreferredSize(QSize size) {
    preferredSize_ = size;
    updateGeometry();
}

bool LottieView::isPlaying() const {
    return clock_->state() == QAbstractAnimation::Running;
}

QSize LottieView::sizeHint() const {
    return preferredSize_;
}

void LottieView::restart() {
    clock_->stop();
    frame_ = 0;
    // A one-frame animation never starts the clock; frame 0 is drawn as a still image.
    if (animation_.isValid() && animation_.frameCount() > 1) {
        clock_->setStartValue(0);
        clock_->setEndValue(animation_.frameCount() - 1);
        clock_->setDuration(std::max(1, animation_.durationMs()));
        clock_->setLoopCount(loop_ ? -1 : 1);
        // While hidden the clock stays stopped, and showEvent starts it later.
        if (isVisible()) clock_->start();
    }
    update();
}

void LottieView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A one-shot that has already moved past frame 0 does not play again on show. A looping clock,
    // stopped on hide, starts again from frame 0.
    if (animation_.isValid() && clock_->state() == QAbstractAnimation::Stopped &&
        (loop_ || frame_ == 0) && animation_.frameCount() > 1) {
        clock_->start();
    }
}

void LottieView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a looping clock stops on hide; a one-shot keeps running while hidden and ends on time.
    if (loop_) clock_->stop();
}

QRect LottieView::targetRect() const {
    const QSize natural = animation_.naturalSize();
    // Fill stretches to the widget, and so does any fit when the animation reports no size.
    if (fit_ == Fit::Fill || natural.isEmpty()) return rect();
    QSize scaled = natural.scaled(
        size(), fit_ == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), scaled);
    target.moveCenter(rect().center());
    return target;
}

void LottieView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!animation_.isValid()) {
        // A failed load shows the error glyph in red in place of a frame.
        PlatformIcon::paint(painter, rect(), PlatformIcon::errorGlyph, color(Palette::alertRed));
        return;
    }
    const QRect target = targetRect();
    const qreal ratio = devicePixelRatioF();
    // The frame is rendered in physical pixels, so a 100 × 100 target at ratio 2 gives a 200 × 200
    // image, and the ratio set next draws it back at 100 × 100 logical pixels.
    QImage frame = animation_.renderFrame(frame_, (QSizeF(target.size()) * ratio).toSize());
    frame.setDevicePixelRatio(ratio);
    // The clip keeps a Cover frame that is larger than the widget inside its bounds.
    painter.setClipRect(rect());
    painter.drawImage(target.topLeft(), frame);
}

}  // namespace zenmark
