/*
 * Builds a horizontal row of tab buttons, one per label, in label order. Each button reads the
 * strip's current index while painting, so selection lives only in the strip. activate and
 * setCurrentIndex both go through scrollIntoView, which moves the scroll offset and then calls
 * layoutTabs to place every button. Resizes and wheel turns also rerun the layout. Only activate
 * emits tabActivated; arrow keys and activateNext reach it as well.
 */
#include "widgets/tab_strip.h"

#include "config/theme/theme.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/pressable.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace zenmark {

namespace {

QFont tabFont() {
    // The same font sets the measured width in naturalWidth and the painted text, so labels fit
    // their buttons.
    return AppTheme::darkThemeMode(AppTheme::windowWidth).text.body11.font(true);
}

class TabButton : public Pressable {
  public:
    TabButton(const QString& label, const TabStrip* strip, int index, QWidget* parent)
        : Pressable(parent), label_(label), strip_(strip), index_(index) {
        setFocusPolicy(Qt::NoFocus);  // the strip is the one keyboard stop
        setAccessibleName(label);
        setAccessibleKind(AccessibleKind::PageTab,
                          [strip, index] { return strip->currentIndex() == index; });
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = strip_->currentIndex() == index_;
        if (isHovered() || isDown()) {
            // A white wash at alpha 30 while pressed, or 15 while only hovered.
            painter.fillRect(rect(), QColor(255, 255, 255, isDown() ? 30 : 15));
        }
        painter.setFont(tabFont());
        painter.setPen(color(selected ? Palette::brandGreen : Palette::neutralGrey));
        painter.drawText(rect(), Qt::AlignCenter, label_);
        if (selected) {
            // The underline is 3 px tall at the bottom, inset 8 px on each side.
            painter.fillRect(QRectF(8, height() - 3, width() - 16, 3), color(Palette::brandGreen));
        }
        // The buttons never take focus, so the strip's focus ring is drawn around the selected tab
        // instead.
        if (selected && strip_->hasFocus()) {
            painter.setPen(QPen(color(Palette::textMuted), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 4, -2, -6), 6, 6);
        }
    }

  private:
    QString label_;
    const TabStrip* strip_;
    int index_;
};

// Padding on each side, so a tab is its text's width plus 28 px.
constexpr int tabPadding = 14;

}  // namespace

TabStrip::TabStrip(const QStringList& labels, QWidget* parent) : QWidget(parent), labels_(labels) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleRole(this, QAccessible::PageTabList);
    setAccessibleName(tr("Tabs"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int i = 0; i < count(); ++i) {
        auto* button = new TabButton(labels_[i], this, i, this);
        button->setOnPressed([this, i] { activate(i); });
        buttons_.push_back(button);
    }
}

void TabStrip::activate(int index) {
    if (index < 0 || index >= count()) return;
    // Computed before setCurrentIndex overwrites current_.
    const bool changed = index != current_;
    setCurrentIndex(index);
    emit tabActivated(index, changed);
}

void TabStrip::setCurrentIndex(int index) {
    if (index < 0 || index >= count()) return;
    const int before = current_;
    current_ = index;
    scrollIntoView(index);
    for (Pressable* button : buttons_) button->update();
    if (before != index) {
        // Both the old and the new tab announce, so assistive tools hear one tab lose the
        // selection and the other gain it.
        buttons_[size_t(before)]->announceState();
        buttons_[size_t(index)]->announceState();
    }
    update();
}

void TabStrip::activateNext(int step) {
    if (count() == 0) return;
    // Adding count keeps the sum non-negative before the modulo. With 5 tabs, step -1 from tab 0
    // gives (0 - 1 + 5) % 5 = 4.
    activate((current_ + step + count()) % count());
}

QSize TabStrip::sizeHint() const {
    return {AppTheme::windowWidth, stripHeight};
}

int TabStrip::naturalWidth(int index) const {
    return QFontMetrics(tabFont()).horizontalAdvance(labels_[index]) + 2 * tabPadding;
}

void TabStrip::layoutTabs() {
    int total = 0;
    for (int i = 0; i < count(); ++i) total += naturalWidth(i);
    // When the tabs fit, they share the spare width; otherwise the row scrolls.
    const int spare = total < width() && count() > 0 ? (width() - total) / count() : 0;
    // The offset is clamped to 0..total - width. When the tabs fit, that range is just 0, so the
    // row stays at rest.
    offset_ = std::clamp(offset_, 0, std::max(0, total - width()));
    int x = -offset_;
    for (int i = 0; i < count(); ++i) {
        const int w = naturalWidth(i) + spare;
        buttons_[static_cast<size_t>(i)]->setGeometry(x, 0, w, height());
        x += w;
    }
}

void TabStrip::scrollIntoView(int index) {
    int left = 0;
    for (int i = 0; i < index; ++i) left += naturalWidth(i);
    const int right = left + naturalWidth(index);
    if (left < offset_) offset_ = left;
    // A tab past the right edge scrolls until its right edge meets the strip's edge. The earlier
    // check brings one past the left edge to the left.
    if (right > offset_ + width()) offset_ = right - width();
    layoutTabs();
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(Palette::background));
}

void TabStrip::resizeEvent(QResizeEvent*) {
    scrollIntoView(current_);
}

void TabStrip::keyPressEvent(QKeyEvent* event) {
    int target = -1;
    switch (event->key()) {
        case Qt::Key_Left:
            // Left and Right stop at the ends; unlike activateNext they do not wrap.
            target = std::max(0, current_ - 1);
            break;
        case Qt::Key_Right:
            target = std::min(count() - 1, current_ + 1);
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = count() - 1;
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    // Holding an arrow at the end of the row must not fetch again and again.
    if (target != current_) activate(target);
}

void TabStrip::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // One 120-unit wheel notch scrolls 30 px. A horizontal delta is used when there is one, else
    // the vertical one. Positive deltas move the row back towards the start, and layoutTabs clamps
    // the result.
    offset_ -= (delta.x() != 0 ? delta.x() : delta.y()) / 4;
    layoutTabs();
    // The event is accepted, so it does not travel on to the parent widgets.
    event->accept();
}

}  // namespace zenmark
