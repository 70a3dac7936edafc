#pragma once

#include "config/theme/fonts.h"

#include <QString>

namespace zenmark {

// A text role's size for a rich-text style ("13.1579pt"). Style sheets take whole pixels
// only, so a size in points keeps the role's fractional size, as its font does.
inline QString cssFontSize(const TextRole& role) {
    return QString::number(role.font().pointSizeF(), 'f', 4) + QStringLiteral("pt");
}

}  // namespace zenmark
