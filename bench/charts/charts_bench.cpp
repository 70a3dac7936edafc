// Paint time of each chart at the app's width (370), offscreen: the median of many frames
// of QWidget::render into an image, with every animation at its end.
//   QT_QPA_PLATFORM=offscreen build/bench/charts/zenmark_charts_bench [frames]
#include "config/theme/fonts.h"
#include "widgets/charts/bar_chart_sample11.h"
#include "widgets/charts/bar_chart_sample8.h"
#include "widgets/charts/bar_chart_sample9.h"
#include "widgets/charts/cred_guage_chart.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/charts/pie_chart.h"
#include "widgets/charts/pie_chart_sample2.h"
#include "widgets/charts/pie_chart_sample3.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace zenmark;

namespace {

// Sorts a copy and takes the element at size/2, so for an even count it is the upper of the two
// middle values: 200 samples give index 100. measure always passes at least 10 samples, because
// main raises frames to 10.
double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Shows the chart at the given size and lets finish jump its animations to their end. It then
// paints the chart frames + 5 times into one reused image, drops the first 5 paints and times the
// rest. It prints the median and the fastest of the kept times in milliseconds.
void measure(const char* name, QWidget* chart, QSize size, int frames,
             const std::function<void()>& finish) {
    chart->resize(size);
    chart->show();
    // Every timed frame then paints the chart's end state rather than a point in its animation.
    finish();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> samples;
    for (int i = 0; i < frames + 5; ++i) {
        // Clearing before each frame makes every paint start from the same empty image.
        image.fill(Qt::transparent);
        QElapsedTimer timer;
        timer.start();
        {
            // The painter lives in its own scope, so it ends before the timer is read and its end
            // is counted in the frame's time.
            QPainter painter(&image);
            chart->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        if (i >= 5) samples.push_back(double(timer.nsecsElapsed()) / 1e6);  // warm-up left out
    }
    std::printf("%-34s %4dx%-4d median %.3f ms (min %.3f)\n", name, size.width(), size.height(),
                medianMs(samples), *std::min_element(samples.begin(), samples.end()));
}

}  // namespace

int main(int argc, char* argv[]) {
    // This is set before QApplication is built, since the platform plugin is chosen then; a
    // platform already named in the environment is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loadAppFonts();
    // A count that atoi cannot read gives 0 and, like any count under 10, is raised to 10; with no
    // argument, 200 frames are timed.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    // The values mix strings, a number and a non-numeric entry.
    const Json sgpas{{"1", "7.85"}, {"2", 8.2},    {"3", "8.9"}, {"4", "X"},
                     {"5", "9.1"},  {"6", "8.45"}, {"7", "9.3"}, {"8", "8.75"}};

    auto line = std::make_unique<LineChartSample2>(LineChartData{sgpas, 8.52, true});
    measure("LineChartSample2 (SGPA)", line.get(), {340, 420}, frames,
            [&] { line->finishAnimation(); });
    // The same widget is measured again after toggleMode, with its animation finished anew.
    line->toggleMode();
    measure("LineChartSample2 (CGPA)", line.get(), {340, 420}, frames,
            [&] { line->finishAnimation(); });

    auto backlogs = std::make_unique<BarChartSample8>(
        BarChart8Data{Json{{"1", "2"}, {"3", "1"}, {"4", "4"}, {"6", "3"}}});
    measure("BarChartSample8", backlogs.get(), {350, 410}, frames,
            [&] { backlogs->finishAnimation(); });

    QStringList colleges;
    QList<double> pass;
    // Pass values rise by 4.5 from 40 for College 1 to 89.5 for College 12.
    for (int i = 0; i < 12; ++i) {
        colleges << QStringLiteral("College %1").arg(i + 1);
        pass << 40 + i * 4.5;
    }
    auto ratio = std::make_unique<BarChartSample9>(BarChart9Data{colleges, pass, {}});
    measure("BarChartSample9 (12 colleges)", ratio.get(), {350, 250}, frames,
            [&] { ratio->finishAnimation(); });

    QStringList semesters{"Sem 1", "Sem 2", "Sem 3", "Sem 4", "Sem 5", "Sem 6", "Sem 7", "Sem 8"};
    // There are eight labels, eight percentages and eight counts of 60, one of each per semester.
    auto distribution =
        std::make_unique<BarChartSample11>(BarChart11Data{semesters,
                                                          {33.3, 28.5, 41, 22.7, 18, 12.5, 8.2, 5},
                                                          QList<qint64>(8, 60),
                                                          "Semesters",
                                                          "Fail Percentage",
                                                          "Semester Performance",
                                                          QColor(0xF15C6D),
                                                          70.0});
    measure("BarChartSample11 (8 semesters)", distribution.get(), {350, 400}, frames,
            [&] { distribution->finishAnimation(); });

    auto gpa = std::make_unique<GpaGuageChart>(GpaGaugeData{8.57, "SGPA"});
    measure("GpaGuageChart", gpa.get(), {330, 250}, frames, [&] { gpa->finishAnimation(); });

    auto credits = std::make_unique<CredGuageChart>(CredGaugeData{132, 160, QColor(0x23C062)});
    measure("CredGuageChart", credits.get(), {150, 120}, frames,
            [&] { credits->finishAnimation(); });

    auto gender = std::make_unique<PieChart>(GenderPieData{69.14, 810, 560, 250});
    measure("PieChart (gender ring)", gender.get(), {310, 360}, frames,
            [&] { gender->finishAnimation(); });

    // The five percentages add up to 100, and the five counts (288 + 74 + 20 + 4 + 14) add up to
    // total_students, 400.
    const Json stats{{"fail_percentage", 18.5},
                     {"det_percentage", 3.5},
                     {"mal_percentage", 1.0},
                     {"pass_percentage", 72.0},
                     {"not_attempted_percentage", 5.0},
                     {"total_students", 400},
                     {"pass_count", 288},
                     {"fail_count", 74},
                     {"not_attempted_count", 20},
                     {"mal_count", 4},
                     {"det_count", 14}};
    // Both pie samples are built from the same stats.
    auto ranking = std::make_unique<PieChartSample2>(PassPieData{stats});
    measure("PieChartSample2 (5 sections)", ranking.get(), {310, 390}, frames,
            [&] { ranking->finishAnimation(); });
    auto subject = std::make_unique<PieChartSample3>(PassPieData{stats});
    measure("PieChartSample3 (5 sections)", subject.get(), {310, 390}, frames,
            [&] { subject->finishAnimation(); });
    // The event loop never runs: render paints synchronously, so the timings do not depend on it.
    return 0;
}
