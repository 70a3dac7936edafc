#pragma once

#include "widgets/platform_icon.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <variant>

class QPainter;

namespace zenmark {

// An icon as components take it: a platform glyph or an SVG picture from the resources.
class IconSource {
  public:
    IconSource(PlatformIcon::Glyph glyph) : source_(glyph) {}  // NOLINT: implicit on purpose
    IconSource(const QString& svgPath) : source_(svgPath) {}   // NOLINT
    IconSource(const char* svgPath) : source_(QString::fromUtf8(svgPath)) {}  // NOLINT

    // Paints the icon in `box` in `color` (an SVG is tinted with it).
    void paint(QPainter& painter, const QRectF& box, QColor color) const;

  private:
    std::variant<PlatformIcon::Glyph, QString> source_;
};

}  // namespace zenmark
