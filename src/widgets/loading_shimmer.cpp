/*
 * Rebuilds the placeholder geometry on every resize. A local Builder collects panels (plain filled
 * areas) and shapes (bars with a base and a highlight colour), and setShapes hands both to
 * ShimmerBox. The header is a title bar, three lines and a chip on a full-width background. Below
 * it sits a card with two rows, each a heading bar and two stat placeholders.
 */
#include "widgets/loading_shimmer.h"

#include "config/theme/theme.h"

namespace zenmark {
namespace {

constexpr double barRadius = 30;

constexpr double headerMargin = 16;
constexpr double cardOuterMargin = 20;
constexpr double cardInnerMargin = 10;
constexpr double gap = 10;
constexpr QSizeF statSize(120, 100);
constexpr double statMargin = 15;
constexpr double chipPadding = 5;

struct Builder {
    std::vector<ShimmerPanel> panels;
    std::vector<ShimmerShape> shapes;

    void bar(double x, double y, QSizeF size, QRgb base, QRgb highlight) {
        // All bars share one corner radius, whatever their height.
        shapes.push_back({QRectF(QPointF(x, y), size), barRadius, color(base), color(highlight)});
    }
};

// A stat placeholder: a raised card with three shimmering lines.
void statPlaceholder(Builder& b, double x, double y) {
    b.panels.push_back(
        {QRectF(QPointF(x, y), statSize), Radius::tile, color(Palette::surfaceRaised), 10});
    // The lines are 15 high with a gap of 10: their tops sit at y+15, y+40 and y+65, and the last
    // ends at y+80, leaving 20 of the card's 100 below it.
    double lineY = y + statMargin;
    for (double lineWidth : {80.0, 60.0, 100.0}) {
        b.bar(x + statMargin, lineY, {lineWidth, 15}, Palette::surfaceRaised, Palette::shimmerBase);
        lineY += 15 + gap;
    }
}

}  // namespace

LoadingShimmer::LoadingShimmer(QWidget* parent) : ShimmerBox(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize LoadingShimmer::sizeHint() const {
    return QSize(AppTheme::windowWidth, AppTheme::windowHeight);
}

void LoadingShimmer::resizeEvent(QResizeEvent* event) {
    ShimmerBox::resizeEvent(event);
    layoutShapes();
}

void LoadingShimmer::layoutShapes() {
    Builder b;
    const double w = width();

    // Header block.
    double y = headerMargin;
    const double x = headerMargin;
    b.bar(x, y, {200, 30}, Palette::shimmerBase, Palette::neutralGrey);
    // The title is 30 high with 20 under it; each of the three lines is 20 high with 20 under it.
    y += 30 + 20;
    for (double barWidth : {250.0, 180.0, 150.0}) {
        b.bar(x, y, {barWidth, 20}, Palette::shimmerBase, Palette::neutralGrey);
        y += 20 + 20;
    }
    // The last loop step added a gap of 20, and this turns it into 10. From y 16 this puts the
    // chip's top at 16 + 50 + 120 - 10 = 176; the chip is 145 × 30, so headerBottom is 222.
    y += 10 - 20;
    const QRectF chip(x, y, chipPadding * 2 + 20 + 15 + 100, chipPadding * 2 + 20);
    b.panels.push_back({chip, barRadius, color(Palette::deepGreen)});
    b.bar(chip.left() + chipPadding, chip.top() + chipPadding, {20, 20}, 0xFF075740,
          Palette::brandGreen);
    b.bar(chip.left() + chipPadding + 20 + 15, chip.top() + chipPadding, {100, 20}, 0xFF075740,
          Palette::brandGreen);
    const double headerBottom = chip.bottom() + headerMargin;
    // The header background is put at the front of the panel list because its height is known only
    // once the chip has been placed.
    b.panels.insert(b.panels.begin(),
                    ShimmerPanel{QRectF(0, 0, w, headerBottom), 0, color(Palette::surface)});

    // Stats card.
    const QRectF card(cardOuterMargin, headerBottom + cardOuterMargin, w - 2 * cardOuterMargin,
                      cardInnerMargin * 2 + 20 * 2 + statSize.height() * 2 + gap * 3);
    b.panels.push_back({card, Radius::tile, color(Palette::surface), 10});
    const double inner = card.left() + cardInnerMargin;
    const double innerWidth = card.width() - 2 * cardInnerMargin;
    // Two placeholders per row, spaced evenly.
    const double space = (innerWidth - 2 * statSize.width()) / 3;
    y = card.top() + cardInnerMargin;
    for (double barWidth : {100.0, 150.0}) {
        b.bar(inner, y, {barWidth, 20}, Palette::surfaceRaised, Palette::textMuted);
        y += 20 + gap;
        statPlaceholder(b, inner + space, y);
        statPlaceholder(b, inner + 2 * space + statSize.width(), y);
        y += statSize.height() + gap;
    }
    setShapes(std::move(b.panels), std::move(b.shapes));
}

}  // namespace zenmark
