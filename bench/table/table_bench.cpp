// The paged table over generated answers of 1,000, 20,000 and 100,000 rows with four
// searchable columns: building the model from the received answer, and one search keystroke
// (1, 3 and 8 characters, and no match) including the repaint of the visible page.
//   QT_QPA_PLATFORM=offscreen build/bench/table/zenmark_table_bench [repeats]
#include "config/theme/fonts.h"
#include "widgets/tables/data_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zenmark;

namespace {

Json generatedAnswer(int rows) {
    static const char* first[] = {"Aarav", "Bhavna", "Chirag", "Divya",  "Eshan",
                                  "Farah", "Gautam", "Hema",   "Ishaan", "Jaya"};
    static const char* last[] = {"Menon", "Rao", "Das", "Iyer", "Pillai", "Nair", "Shah"};
    static const char* colleges[] = {"Valmora College of Engineering", "Valmora Institute",
                                     "Eastbrook Engineering College", "Northfield Tech"};
    static const char* departments[] = {"CSE", "ECE", "EEE", "MECH", "CIVIL", "IT"};
    Json answer = Json::array();
    for (int i = 0; i < rows; ++i) {
        answer.push_back({{"Htno", 246521733000LL + i},
                          {"Name", std::string(first[i % 10]) + " " + last[(i / 10) % 7]},
                          {"college_name", colleges[(i / 7) % 4]},
                          {"department_name", departments[(i / 3) % 6]},
                          {"gpa", 9.9 - (i % 500) * 0.01},
                          {"gparank", i + 1}});
    }
    return answer;
}

DataTableOptions options() {
    DataTableOptions options;
    options.title = "Passed Student Ranking";
    options.searchField = true;
    options.resetButton = true;
    options.minimumWidth = 900;
    options.columns = {{"H.T.No.", "", "Htno", column_width::small},
                       {"Name", "", "Name", column_width::large},
                       {"College", "", "college_name"},
                       {"Department", "", "department_name"},
                       {"GPA", "", "gpa"},
                       {"Rank", "", "gparank", column_width::small}};
    for (int i = 0; i < 4; ++i) options.columns[size_t(i)].searchable = true;
    return options;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loadAppFonts();
    const int repeats = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    const char* searches[][2] = {{"1 character", "a"},
                                 {"3 characters", "rao"},
                                 {"8 characters", "21733050"},
                                 {"no match", "zzzq"}};
    for (int rows : {1000, 20000, 100000}) {
        const Json answer = generatedAnswer(rows);
        DataTable table(options());
        table.resize(370, 600);
        table.show();
        QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
        const auto repaint = [&] {
            QPainter painter(&frame);
            table.render(&painter);
        };

        std::vector<double> build;
        for (int r = 0; r < repeats; ++r) {
            QElapsedTimer timer;
            timer.start();
            table.setRows(answer);
            build.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("%6d rows: model build %.2f ms (median of %d)\n", rows, median(build), repeats);
        for (const auto& search : searches) {
            std::vector<double> keystroke;
            const QString text = QString::fromLatin1(search[1]);
            for (int r = 0; r < repeats; ++r) {
                table.resetTable();
                // Everything but the last character is typed before the timed keystroke.
                table.setSearchText(text.left(text.size() - 1));
                repaint();
                QElapsedTimer timer;
                timer.start();
                table.setSearchText(text);
                repaint();
                keystroke.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            std::printf("        keystroke, %-13s %.2f ms (%d matches)\n", search[0],
                        median(keystroke), table.query().visibleCount());
        }
    }
    return 0;
}
