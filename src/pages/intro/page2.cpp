/*
 * Builds the semester-results introduction page under the bar "Semester Results". A centred typed
 * sentence sits above a semester-list animation that covers its box, which is at most 360 × 420
 * and at least 200 high.
 */
#include "pages/intro/page2.h"

#include "pages/intro/intro_parts.h"
#include "pages/intro/typed_text.h"
#include "widgets/lottie_view.h"

#include <QVBoxLayout>

namespace zenmark {

Page2::Page2(QWidget* parent) : QWidget(parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 10, 20, 0);
    column->addWidget(intro::typed(
        QStringLiteral("Get access to semester wise results at a glance, all in one place."),
        Qt::AlignHCenter));
    auto* list =
        new LottieView(QStringLiteral(":/assets/animations/semesterList.json"), QSize(360, 420));
    list->setFit(LottieView::Fit::Cover);
    list->setMaximumSize(360, 420);
    list->setMinimumHeight(200);
    // Stretch 1 gives the animation the spare height, up to its maximum size.
    column->addWidget(list, 1, Qt::AlignHCenter);

    intro::buildWithBar(this, QStringLiteral("Semester Results"), body);
}

}  // namespace zenmark
