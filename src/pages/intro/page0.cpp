/*
 * Builds the first introduction page as a plain column with no top bar. From the top it holds 80
 * pixels of space, the 150-pixel bolt animation centred, and the name in a 40-pixel font. Below
 * them come 30 pixels of space and a justified typed description. A stretch at the bottom holds it
 * all at the top.
 */
#include "pages/intro/page0.h"

#include "config/theme/theme.h"
#include "pages/intro/intro_parts.h"
#include "pages/intro/typed_text.h"
#include "widgets/lottie_view.h"
#include "widgets/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

Page0::Page0(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page0"));
    setAccessibleName(QStringLiteral("Zenmark"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                               Spacing::pageMargin);
    column->setSpacing(0);
    column->addSpacing(80);
    auto* bolt =
        new LottieView(QStringLiteral(":/assets/animations/BoltAnimation2.json"), QSize(150, 150));
    bolt->setFixedSize(150, 150);
    column->addWidget(bolt, 0, Qt::AlignHCenter);

    auto* name = plainLabel(QStringLiteral("Zenmark"));
    // Takes the bold display28 font of the theme at the window width and only changes its pixel
    // size to 40.
    QFont font = AppTheme::darkThemeMode(AppTheme::windowWidth).text.display28.font(true);
    font.setPixelSize(40);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    // The colour is set as the palette's WindowText, which is the role a label draws its text
    // with.
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
    name->setPalette(palette);
    column->addWidget(name);
    column->addSpacing(30);
    column->addWidget(intro::typed(
        QStringLiteral("Keeping track of your academic performance has never been easier! Zenmark "
                       "provides instant access to your GPAs*, Rankings, Dashboard — all in one "
                       "place. No more manual calculations or searching for results."),
        Qt::AlignJustify));
    // The stretch takes up the spare height, so the content stays at the top instead of spreading
    // out.
    column->addStretch(1);
}

}  // namespace zenmark
