/*
 * Draws the three-item bottom tab bar and animates its selection. Each BarItem reads the bar's
 * fractional highlight position when painting and blends its plain and selected icons by their
 * distance from it. The bar itself paints the rounded background, and a glow and underline at that
 * same position. select records the index, restarts the slide animation and reports the index.
 * Every animation frame stores the new position and repaints both the bar and its items.
 */
#include "pages/dashboard/app_bnb.h"

#include "config/theme/theme.h"
#include "widgets/accessible_interfaces.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace zenmark {

namespace {

struct ItemLook {
    const char* name;
    const char* icon;
    const char* selectedIcon;
};
// The position in this array is the item's index, so entry 0 (profile) sits at the bar's right
// end.
constexpr std::array<ItemLook, 3> itemLooks = {{
    {"Profile", ":/assets/icons/UserId.svg", ":/assets/icons/UserIdSelected.svg"},
    {"Results", ":/assets/icons/Result.svg", ":/assets/icons/ResultSelected.svg"},
    {"Home", ":/assets/icons/Home.svg", ":/assets/icons/HomeSelected.svg"},
}};
constexpr int iconSide = 40;

// One item: its two icons cross-faded by how close the highlight is.
class BarItem : public Pressable {
  public:
    BarItem(const ItemLook& look, const AppBNB* bar, int index)
        : look_(look), bar_(bar), index_(index) {
        setAccessibleName(QString::fromLatin1(look.name));
        setObjectName(QString::fromLatin1(look.name));
        setToolTip(QString::fromLatin1(look.name));
        // The selected state is asked of the bar each time, so accessibility tools see the current
        // selection without the item storing a copy.
        setAccessibleKind(AccessibleKind::PageTab,
                          [bar, index] { return bar->selectedIndex() == index; });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || isHovered()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 18));
            painter.drawRoundedRect(rect().adjusted(4, 6, -4, -6), 14, 14);
        }
        // The weight is 1 at the highlight and falls linearly to 0 one item away. With the
        // highlight at 0.25, item 0 gets 0.75, item 1 gets 0.25 and item 2 is clamped to 0.
        const double selected =
            std::clamp(1.0 - std::abs(bar_->highlightPosition() - index_), 0.0, 1.0);
        const QRectF box((width() - iconSide) / 2.0, (height() - iconSide) / 2.0, iconSide,
                         iconSide);
        // The two icons are drawn in the same square at opacities that add up to 1. At rest only
        // one of them shows; during a slide they fade into each other.
        painter.setOpacity(1.0 - selected);
        SvgIcon::paint(painter, box, QString::fromLatin1(look_.icon), std::nullopt);
        painter.setOpacity(selected);
        SvgIcon::paint(painter, box, QString::fromLatin1(look_.selectedIcon), std::nullopt);
    }

  private:
    ItemLook look_;
    const AppBNB* bar_;
    int index_;
};

}  // namespace

AppBNB::AppBNB(std::function<void(int)> onPageChanged, QWidget* parent)
    : QWidget(parent),
      onPageChanged_(std::move(onPageChanged)),
      slide_(new QVariantAnimation(this)) {
    setObjectName("AppBNB");
    setFixedHeight(barHeight);
    setAccessibleRole(this, QAccessible::PageTabList);
    // Tab order follows what the eye reads: home, results, profile.
    for (int i = 2; i >= 0; --i) {
        auto* item = new BarItem(itemLooks[size_t(i)], this, i);
        item->setOnPressed([this, i] { select(i); });
        item->setParent(this);
        items_[size_t(i)] = item;
    }
    slide_->setDuration(slideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // Each frame also repaints every item, because the blend of their icons depends on the
    // highlight.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlight_ = value.toDouble();
        for (Pressable* item : items_) item->update();
        update();
    });
}

// Out-of-range indices are ignored. The slide starts from the current highlight, which may be
// mid-animation, so a second tap during a slide carries on from where the highlight is instead of
// jumping. The page callback fires at once, not when the slide ends.
void AppBNB::select(int index) {
    if (index < 0 || index > 2) return;
    const int before = selected_;
    selected_ = index;
    items_[size_t(before)]->announceState();
    items_[size_t(index)]->announceState();
    slide_->stop();
    slide_->setStartValue(highlight_);
    slide_->setEndValue(double(index));
    slide_->start();
    if (onPageChanged_) onPageChanged_(index);
}

QRectF AppBNB::itemRect(double index) const {
    // With a width of 300 the slots are 100 wide: index 0 spans 200–300, index 2 spans 0–100, and
    // a highlight at 0.5 spans 150–250.
    const double w = width() / 3.0;
    // Index 0 sits at the right end.
    return QRectF(width() - (index + 1) * w, 0, w, height());
}

void AppBNB::resizeEvent(QResizeEvent*) {
    // Items are placed only here, so their geometry follows the bar's width.
    for (int i = 0; i < 3; ++i) items_[size_t(i)]->setGeometry(itemRect(i).toRect());
}

void AppBNB::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(shape, color(Palette::surfaceRaised));
    painter.setClipPath(shape);
    // Clipped to the rounded shape, so the glow and the 4-px underline, inset 20 px on each side
    // of the slot, stay inside the corners.
    const QRectF slot = itemRect(highlight_);
    QColor glow = color(Palette::brandGreen);
    glow.setAlpha(28);
    painter.fillRect(slot.adjusted(10, 0, -10, 0), glow);
    painter.fillRect(QRectF(slot.left() + 20, height() - 4, slot.width() - 40, 4),
                     color(Palette::brandGreen));
}

}  // namespace zenmark
