/*
 * Paints the platform glyph if the variant holds one, otherwise the SVG at the stored path, both
 * in the given colour.
 */
#include "widgets/icon_source.h"

#include "widgets/svg_icon.h"

namespace zenmark {

void IconSource::paint(QPainter& painter, const QRectF& box, QColor color) const {
    if (const auto* glyph = std::get_if<PlatformIcon::Glyph>(&source_)) {
        PlatformIcon::paint(painter, box, *glyph, color);
    } else {
        SvgIcon::paint(painter, box, std::get<QString>(source_), color);
    }
}

}  // namespace zenmark
