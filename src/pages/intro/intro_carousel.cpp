/*
 * Shows the intro pages side by side on one wide strip inside a viewport, and turns pages by
 * moving that strip left by whole viewport widths. A position animation moves the strip for slides
 * and snaps, while jumpTo moves it at once. Every path that settles on a page calls arrive, which
 * records the index, updates the dots and relabels the two controls. arrive also starts typed text
 * on the page when the carousel is visible. An application-wide event filter turns drags,
 * horizontal wheel motion, arrow keys and focus moves inside the viewport into these same calls.
 */
#include "pages/intro/intro_carousel.h"

#include "config/theme/motion.h"
#include "config/theme/theme.h"
#include "pages/intro/features_table.h"
#include "pages/intro/page0.h"
#include "pages/intro/page1.h"
#include "pages/intro/page11.h"
#include "pages/intro/page2.h"
#include "pages/intro/page3.h"
#include "pages/intro/page4.h"
#include "pages/intro/page5.h"
#include "pages/intro/page_dots.h"
#include "pages/intro/typed_text.h"
#include "widgets/pressable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace zenmark {
namespace {
// A press must travel 12 pixels horizontally, and more across than down, before the strip starts
// to follow.
constexpr int dragThreshold = 12;
constexpr int snapMs = Motion::snapBackMs;
// 120 is one standard wheel notch in Qt's angle delta.
constexpr int wheelStep = 120;

// A control of the carousel: a bold text in a colour.
class CarouselControl : public Pressable {
  public:
    // Bold headline16 font from the dark theme. A fixed vertical policy keeps every control at the
    // hint's 40 height.
    CarouselControl() {
        setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline16.font(true));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    void set(const QString& label, QRgb colour) {
        label_ = label;
        colour_ = color(colour);
        setAccessibleName(label);
        // The label width changes the size hint, so the layout is asked to measure again.
        updateGeometry();
        update();
    }
    QString label() const { return label_; }
    QSize sizeHint() const override {
        // Width is the label's text width plus 28 for padding, for example 72 for a 44-wide label.
        return QSize(QFontMetrics(font()).horizontalAdvance(label_) + 28, 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || isHovered()) {
            QColor wash = colour_;
            // The wash is stronger while pressed (alpha 60) than when only hovered or focused
            // (30). A focus ring is drawn only when focused.
            wash.setAlpha(isDown() ? 60 : 30);
            painter.setPen(hasFocus() ? QPen(colour_, 1.5) : Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
        }
        painter.setPen(colour_);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, label_);
    }

  private:
    QString label_;
    QColor colour_;
};
}  // namespace

IntroCarousel::IntroCarousel(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), viewport_(new QWidget), strip_(nullptr) {
    strip_ = new QWidget(viewport_);
    // This order is the order shown. Index 0 is Page0, and the last index, 7, is the features
    // table.
    pages_ = {new Page0, new Page11, new Page1, new Page2,
              new Page3, new Page4,  new Page5, new FeaturesTable};
    for (QWidget* page : pages_) {
        page->setParent(strip_);
        // Changing a widget's parent hides it, so each page is shown again explicitly.
        page->show();
    }

    // Animates the strip's position; this object owns the animation.
    slide_ = new QPropertyAnimation(strip_, "pos", this);
    slide_->setEasingCurve(Motion::easeIn());

    // One dot per page, so adding a page to the list needs no change here.
    dots_ = new PageDots(int(pages_.size()));
    auto* leftControl = new CarouselControl;
    auto* rightControl = new CarouselControl;
    left_ = leftControl;
    right_ = rightControl;
    left_->setOnPressed([this] { left(); });
    right_->setOnPressed([this] { right(); });

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(10, 4, 10, 10);
    controls->addStretch(1);
    controls->addWidget(left_);
    controls->addStretch(1);
    controls->addWidget(dots_);
    controls->addStretch(1);
    controls->addWidget(right_);
    controls->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(viewport_, 1);
    column->addLayout(controls);

    // Drags and horizontal wheels anywhere over the pages turn them.
    qApp->installEventFilter(this);
    // Sets up the first page's labels and dots. Typed text is not started yet because the widget
    // is not visible; showEvent does that.
    arrive(0);
}

bool IntroCarousel::isSliding() const {
    // True while a slide or snap is in progress; layoutStrip uses it to leave the moving strip
    // alone.
    return slide_->state() == QAbstractAnimation::Running;
}

QString IntroCarousel::leftLabel() const {
    return static_cast<CarouselControl*>(left_)->label();
}

QString IntroCarousel::rightLabel() const {
    return static_cast<CarouselControl*>(right_)->label();
}

// Updates state only; the caller has already moved the strip or started the animation.
void IntroCarousel::arrive(int index) {
    current_ = index;
    isLastPage_ = index == pageCount() - 1;
    dots_->setCurrent(index);
    auto* leftControl = static_cast<CarouselControl*>(left_);
    auto* rightControl = static_cast<CarouselControl*>(right_);
    if (isLastPage_) {
        // Only on the last page does the left control offer the caller's first-page label, in red,
        // and the right one offer "Done".
        leftControl->set(options_.firstPageLabel, Palette::alertRed);
        rightControl->set(QStringLiteral("Done"), Palette::brandGreen);
    } else {
        leftControl->set(QStringLiteral("Skip"), Palette::textPrimary);
        rightControl->set(QStringLiteral("Next"), Palette::textPrimary);
    }
    // While hidden, start is deferred to showEvent, so text never types out off screen.
    if (isVisible()) {
        for (TypedText* text : pages_[size_t(index)]->findChildren<TypedText*>()) text->start();
    }
}

// Out-of-range indexes are clamped, for example 9 becomes 7. The strip moves with no animation.
void IntroCarousel::jumpTo(int index) {
    index = std::clamp(index, 0, pageCount() - 1);
    slide_->stop();
    strip_->move(-index * viewport_->width(), 0);
    arrive(index);
}

// Starts from the strip's current position, so a slide that interrupts another continues from
// wherever the strip is. arrive runs at the start, so labels change immediately.
void IntroCarousel::slideTo(int index) {
    index = std::clamp(index, 0, pageCount() - 1);
    slide_->stop();
    slide_->setDuration(slideMs);
    slide_->setStartValue(strip_->pos());
    slide_->setEndValue(QPoint(-index * viewport_->width(), 0));
    slide_->start();
    arrive(index);
}

// On the last page it jumps back to the first; on any other page it skips straight to the last.
void IntroCarousel::left() {
    jumpTo(isLastPage_ ? 0 : pageCount() - 1);
}

void IntroCarousel::right() {
    if (isLastPage_) {
        // "Done" calls the caller's callback if one was set, and never moves the strip.
        if (options_.onDone) options_.onDone();
        return;
    }
    slideTo(current_ + 1);
}

// The strip is pageCount viewports wide: with a 400-wide viewport and 8 pages, 3200, with page i
// placed at i × 400.
void IntroCarousel::layoutStrip() {
    const QSize size = viewport_->size();
    strip_->resize(size.width() * pageCount(), size.height());
    for (int i = 0; i < pageCount(); ++i) {
        pages_[size_t(i)]->setGeometry(i * size.width(), 0, size.width(), size.height());
    }
    // Skipped during an animation so it does not fight the running slide.
    if (!isSliding()) strip_->move(-current_ * size.width(), 0);
}

void IntroCarousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutStrip();
}

void IntroCarousel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutStrip();
    // Restarts typed text on the page in view every time the carousel is shown.
    for (TypedText* text : pages_[size_t(current_)]->findChildren<TypedText*>()) text->start();
}

void IntroCarousel::keyPressEvent(QKeyEvent* event) {
    // At either end the key falls through to the base handler, so it is not swallowed.
    if (event->key() == Qt::Key_Right && current_ < pageCount() - 1) return slideTo(current_ + 1);
    if (event->key() == Qt::Key_Left && current_ > 0) return slideTo(current_ - 1);
    QWidget::keyPressEvent(event);
}

void IntroCarousel::snapAfterDrag() {
    // At least 1, which keeps the one-fifth threshold meaningful even with a zero-width viewport.
    const int width = std::max(1, viewport_->width());
    const int moved = strip_->x() + current_ * width;  // > 0: dragged to the right
    int target = current_;
    // With width 400 on page 2, a drag that leaves the strip at -900 gives moved = -100. That is
    // past -80, so the target becomes page 3.
    if (moved < -width / 5) target = current_ + 1;
    if (moved > width / 5) target = current_ - 1;
    target = std::clamp(target, 0, pageCount() - 1);
    slide_->stop();
    slide_->setDuration(snapMs);
    slide_->setStartValue(strip_->pos());
    slide_->setEndValue(QPoint(-target * width, 0));
    slide_->start();
    // arrive runs only when the page changes; a snap back to the same page leaves labels and typed
    // text untouched.
    if (target != current_) arrive(target);
}

bool IntroCarousel::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees every event in the application; only widgets inside the viewport are
    // handled.
    if (!widget || !viewport_->isAncestorOf(widget)) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The press is recorded but never consumed, so children still receive their clicks.
            if (mouse->button() != Qt::LeftButton) return false;
            dragging_ = true;
            dragMoved_ = false;
            dragStart_ = mouse->globalPosition().toPoint();
            stripStartX_ = strip_->x();
            return false;
        }
        case QEvent::MouseMove: {
            if (!dragging_) return false;
            const QPoint delta =
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragStart_;
            // Before a drag begins, a move of (10, 2) is too short, and (30, 40) is mostly
            // vertical. Both pass on to the child, for example a scroll view.
            if (!dragMoved_ && (std::abs(delta.x()) < dragThreshold ||
                                std::abs(delta.x()) < std::abs(delta.y()))) {
                return false;
            }
            dragMoved_ = true;
            slide_->stop();
            // The strip cannot go past the last page, for example -2800 for 8 pages 400 wide, or
            // to the right of the first.
            const int minX = -(pageCount() - 1) * viewport_->width();
            strip_->move(std::clamp(stripStartX_ + delta.x(), minX, 0), 0);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!dragging_) return false;
            dragging_ = false;
            // A release with no drag passes through, completing an ordinary click. After a drag it
            // is consumed and the strip snaps.
            if (!dragMoved_) return false;
            snapAfterDrag();
            return true;
        }
        case QEvent::KeyPress: {
            // A focused scroll view inside a page would take Left and Right for itself.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right) return false;
            // Only plain arrow keys are taken, so modified arrows still reach the focused widget.
            if (key->modifiers() != Qt::NoModifier) return false;
            // Consumed even when the carousel is at an end and the key goes unused.
            keyPressEvent(key);
            return true;
        }
        case QEvent::FocusIn: {
            // Tab may move into a page beside the one shown: that page comes into view, so
            // the focus is never out of sight.
            for (int i = 0; i < pageCount(); ++i) {
                QWidget* page = pages_[size_t(i)];
                // jumpTo rather than slideTo, so the focused widget is in view at once.
                if (i != current_ && (page == widget || page->isAncestorOf(widget))) jumpTo(i);
            }
            return false;
        }
        case QEvent::Wheel: {
            const QPoint angle = static_cast<QWheelEvent*>(event)->angleDelta();
            // Mostly vertical wheel motion is left to scrollable content inside the pages.
            if (std::abs(angle.x()) <= std::abs(angle.y())) return false;
            wheelAccumulated_ += angle.x();
            // Small trackpad deltas add up: three events of -40 reach -120 and turn to the next
            // page. Negative x means the next page, positive the previous one.
            if (wheelAccumulated_ <= -wheelStep && current_ < pageCount() - 1) {
                wheelAccumulated_ = 0;
                slideTo(current_ + 1);
            } else if (wheelAccumulated_ >= wheelStep && current_ > 0) {
                wheelAccumulated_ = 0;
                slideTo(current_ - 1);
            }
            // Horizontal wheel events are consumed even when no page turns.
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zenmark
