/*
 * Builds the dashboard introduction page under the bar "Personalized Dashboard". It holds a chart
 * animation that plays once and fits inside its box, then a justified rich-text list of five lines
 * with green bullets.
 */
#include "pages/intro/page1.h"

#include "config/theme/theme.h"
#include "pages/intro/intro_parts.h"
#include "widgets/lottie_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

Page1::Page1(QWidget* parent) : QWidget(parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 0, 20, 0);
    auto* chart =
        new LottieView(QStringLiteral(":/assets/animations/lineChart.json"), QSize(330, 250));
    chart->setLoop(false);
    chart->setFit(LottieView::Fit::Contain);
    chart->setMinimumHeight(200);
    // Stretch factor 1 gives the chart the spare height, and it never shrinks below 200 pixels.
    column->addWidget(chart, 1);

    QString lines;
    for (const char* line :
         {" View semester-wise performance ", " Track your CGPA, & Active Backlog count ",
          " Visualize progress with interactive graphs. ",
          " Access your ranking & see where you stand. ",
          " Share your results instantly with one click. "}) {
        // Each item begins with a newline before its bullet and ends with another, and coloured()
        // turns both into <br>. This leaves a blank line between items.
        lines += intro::coloured(QStringLiteral("\n• "), Palette::brandGreen) +
                 intro::coloured(QString::fromUtf8(line) + QLatin1Char('\n'), Palette::textPrimary);
    }
    const double size = AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline16.size;
    column->addWidget(intro::richText(lines, size, Qt::AlignJustify));
    column->addStretch(1);

    intro::buildWithBar(this, QStringLiteral("Personalized Dashboard"), body);
}

}  // namespace zenmark
