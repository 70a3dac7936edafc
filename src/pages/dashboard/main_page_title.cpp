/*
 * Draws a fixed-height title bar over a surface-coloured fill, with a small bolt animation at the
 * left and the title label centred. resizeEvent places both children by hand rather than through a
 * layout.
 */
#include "pages/dashboard/main_page_title.h"

#include "config/theme/theme.h"
#include "pages/dashboard/dashboard_ui.h"
#include "widgets/lottie_view.h"

#include <QPainter>

namespace zenmark {

namespace {
constexpr auto boltAnimation = ":/assets/animations/BoltAnimation2.json";
}

MainPageTitle::MainPageTitle(const QString& title, QWidget* parent) : QWidget(parent) {
    setFixedHeight(barHeight);
    auto* bolt = new LottieView(QString::fromLatin1(boltAnimation), {10, 30}, this);
    bolt->setFit(LottieView::Fit::Contain);
    bolt_ = bolt;
    QLabel* label = makeLabel(title, pageText().display24, true, color(Palette::textPrimary), this);
    label->setObjectName("pageTitle");
    label->setAlignment(Qt::AlignCenter);
    title_ = label;
}

void MainPageTitle::resizeEvent(QResizeEvent*) {
    // With barHeight 56 the bolt is 10 × 36 at x 25. The label starts at x 40 and is 80 px
    // narrower than the bar, which leaves 40 px on each side, so its centre stays at the bar's
    // centre.
    bolt_->setGeometry(25, 10, 10, barHeight - 20);
    title_->setGeometry(40, 0, width() - 80, barHeight);
}

void MainPageTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(Palette::surface));
}

}  // namespace zenmark
