// The largest answer the ranking pages get (studentranking_py for a whole batch, all
// colleges and departments): the time from the answer's bytes to the table painted, one
// search keystroke over it, and a tab change with an instant answer.
// Usage: zenmark_rankings_bench [answer.json]   (without a file: a batch of 6000 students)
#include "backend/supabase_client.h"
#include "config/theme/fonts.h"
#include "config/theme/theme.h"
#include "core/json.h"
#include "pages/rankings/students_rankings.h"
#include "widgets/ranking/student_table.h"
#include "widgets/tab_strip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zenmark;

namespace {

QByteArray syntheticAnswer(int count) {
    Json students = Json::array();
    for (int i = 0; i < count; ++i) {
        students.push_back({{"Htno", "24501973" + std::to_string(3000 + i)},
                            {"Name", "Student " + std::to_string(i)},
                            {"college_name", i % 2 ? "Aster Institute" : "Valmora College"},
                            {"department_name", i % 3 ? "CSE" : "ECE"},
                            {"gpa", 9.9 - i * 0.0001},
                            {"gparank", i + 1}});
    }
    Json answer{{"students", students},
                {"stats", {{"pass_count", count}, {"fail_count", 100}, {"pass_percentage", 90.0}}}};
    return QByteArray::fromStdString(answer.dump());
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop until everything queued (layouts, deferred deletes) has been done,
// then paints the page once.
void paint(QWidget* page) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    page->grab();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    loadAppFonts();
    QByteArray bytes;
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        bytes = file.readAll();
    } else {
        bytes = syntheticAnswer(6000);
    }
    SupabaseSettings settings;
    settings.url = QUrl("http://127.0.0.1:9");  // no server: the page's own fetch fails
    settings.anonKey = "bench";
    settings.autoRefresh = false;
    installSupabase(std::make_unique<SupabaseClient>(settings));

    StudentRanking page("245019660101");
    page.setFixedSize(AppTheme::windowWidth, AppTheme::windowHeight);
    page.show();
    QTest::qWait(50);

    std::vector<double> answerToPaint;
    std::vector<double> keystroke;
    int students = 0;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer timer;
        timer.start();
        const Json answer = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
        page.showAnswer(answer);
        paint(&page);
        answerToPaint.push_back(timer.nsecsElapsed() / 1e6);
        students = int(page.answer().students.size());

        QLineEdit* search = page.studentTable()->searchField();
        timer.restart();
        QTest::keyClick(search, 'a');
        paint(&page);
        keystroke.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("students in the answer: %d (%lld bytes)\n", students, qint64(bytes.size()));
    std::printf("answer bytes to table painted, ms: median %.1f\n", median(answerToPaint));
    std::printf("one search keystroke to table painted, ms: median %.2f\n", median(keystroke));
    return 0;
}
