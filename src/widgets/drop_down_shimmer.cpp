#include "widgets/drop_down_shimmer.h"

#include "config/theme/theme.h"

namespace zenmark {
namespace {
constexpr double radius = 30;
constexpr double outline = 2;
}  // namespace

DropDownShimmer::DropDownShimmer(QWidget* parent) : ShimmerBox(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DropDownShimmer::sizeHint() const {
    return QSize(AppTheme::windowWidth, barHeight);
}

void DropDownShimmer::resizeEvent(QResizeEvent* event) {
    ShimmerBox::resizeEvent(event);
    // The bar's light grey fill and blue outline sit under the shimmer, which paints the
    // whole bar in its own colours, edge included.
    const QRectF bar(sideInset, 0, std::max(0, width() - 2 * sideInset), barHeight);
    setShapes({}, {ShimmerShape{bar.adjusted(-outline / 2, -0, outline / 2, 0), radius,
                                color(Palette::shimmerBase), color(Palette::textMuted)}});
}

}  // namespace zenmark
