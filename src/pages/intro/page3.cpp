/*
 * Builds the GPA-calculators introduction page under the bar "GPA Calculators". It holds a
 * calculator picture 250 high and at most 290 wide, then 60 pixels of space, then a centred typed
 * sentence.
 */
#include "pages/intro/page3.h"

#include "pages/intro/intro_parts.h"
#include "pages/intro/typed_text.h"

#include <QVBoxLayout>

namespace zenmark {

Page3::Page3(QWidget* parent) : QWidget(parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(0);
    column->addWidget(
        intro::pictureOfHeight(QStringLiteral(":/assets/icons/Calculators.svg"), 250, 290), 0,
        Qt::AlignHCenter);
    column->addSpacing(60);
    column->addWidget(intro::typed(QStringLiteral("Use SGPA and CGPA calculators to better "
                                                  "understand and plan your academic goals."),
                                   Qt::AlignHCenter));
    // The stretch holds the picture and the text at the top, inside the 40-pixel margins.
    column->addStretch(1);

    intro::buildWithBar(this, QStringLiteral("GPA Calculators"), body);
}

}  // namespace zenmark
