// The ranking and analytics pages with fixture answers: first answers, a filtered state, an
// empty answer, and the filter menu and dialogs.
#include "gallery_support.h"

#include "fixture_server.h"

#include "app/message_bar_host.h"
#include "backend/supabase_client.h"
#include "core/preference_store.h"
#include "pages/analytics/semester_analytics.h"
#include "pages/analytics/student_body.h"
#include "pages/analytics/subject_analytics.h"
#include "pages/rankings/college_ranking.h"
#include "pages/rankings/department_ranking.h"
#include "pages/rankings/filter_menu.h"
#include "pages/rankings/students_rankings.h"
#include "widgets/charts/horizontal_bar_chart.h"
#include "widgets/charts/pass_pie_chart.h"
#include "widgets/charts/pie_chart.h"
#include "widgets/filters/filter_dialog.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/ranking/student_table.h"
#include "widgets/ranking/switch_button.h"
#include "widgets/tab_strip.h"

#include <QApplication>
#include <QDebug>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>

using namespace zenmark;
using namespace zenmark::gallery;

namespace {

// Pages fetch when shown; a client of a closed port fails at once, and the fixture answer
// takes the place of the server's.
void useNoServer() {
    SupabaseSettings settings;
    settings.url = QUrl("http://127.0.0.1:9");
    settings.anonKey = "gallery";
    settings.autoRefresh = false;
    // Each section that uses fixture answers installs this client first, so a run filtered to one
    // section still has it.
    installSupabase(std::make_unique<SupabaseClient>(settings));
}

// Every page type used here takes a hall ticket string and offers applyFilter and showAnswer. The
// page is shown and given 20 ms first, so its own fetch on showing has started before the fixture
// answer is applied. A filter, when given, goes in before the answer, so the answer is drawn under
// it.
template <typename P>
P* showPage(const Json& answer, const FilterSelection& filter = {}) {
    auto* page = new P("245019660101");
    page->setFixedSize(AppTheme::windowWidth, AppTheme::windowHeight);
    page->show();
    QTest::qWait(20);
    if (!filter.isEmpty()) page->applyFilter(filter);
    page->showAnswer(answer);
    return page;
}

// The page as the window shows it, and its whole scrolling column.
void savePage(FilteredPage* page, const QString& name) {
    // Charts are drawn as they end their transition, not halfway through it.
    for (auto* chart : page->findChildren<HorizontalBarChart*>()) chart->finishAnimation();
    for (auto* pie : page->findChildren<PassPieChart*>()) pie->finishAnimation();
    for (auto* ring : page->findChildren<PieChart*>()) ring->finishAnimation();
    // pageSized writes <name>.png at the window's size, and the render below adds <name>_full.png
    // with the whole column.
    pageSized(page, name);
    // The header's parent is the scrolling column. Rendering it draws its full height, including
    // what the window would cut off.
    QWidget* column = page->header()->parentWidget();
    QPixmap full(column->size());
    // render is given only DrawChildren and not DrawWindowBackground, so the column's own
    // background is not painted and this fill supplies it.
    full.fill(color(Palette::background));
    column->render(&full, QPoint(), QRegion(), QWidget::DrawChildren);
    full.save(outputDir() + "/" + name + "_full.png");
    // savePage deletes the page, so the caller's pointer must not be used afterwards.
    delete page;
}

// These rows serve the college and department rankings and fall row by row. Row 2, for example,
// has 360 students, 300 passes and 73.48 percent. Names and departments repeat after six rows.
Json collegeRows(const char* key, int count) {
    static const char* names[] = {"Valmora College of Engineering", "Aster Institute of Technology",
                                  "Zenith Engineering College",     "Harbour Technical College",
                                  "Northfield Institute",           "Riverside College"};
    static const char* departments[] = {"CSE", "ECE", "EEE", "MECH", "CIVIL", "IT"};
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        // The key "college" takes college names, and any other key takes department names.
        rows.push_back({{key, std::string(key) == "college" ? names[i % 6] : departments[i % 6]},
                        {"total_students", 420 - 30 * i},
                        {"pass_count", 380 - 40 * i},
                        {"pass_percentage", 90.48 - 8.5 * i}});
    }
    return rows;
}

Json studentRanking(bool withCounts) {
    Json students = Json::array();
    const char* names[] = {"Asha Rao",    "Ravi Kumar", "Meera Asthana", "John Peters",
                           "Lakshmi N",   "Farhan Ali", "Divya S",       "Kiran Babu",
                           "Nisha Patel", "Omar Khan",  "Priya Menon",   "Sanjay Rao"};
    // Hall ticket numbers run from "245019733010" for the first student to "245019733021" for the
    // twelfth. Colleges alternate by row, and every third row from the first is ECE.
    for (int i = 0; i < 12; ++i) {
        students.push_back({{"Htno", "2450197330" + std::to_string(10 + i)},
                            {"Name", names[i]},
                            {"college_name", i % 2 ? "Aster Institute" : "Valmora College"},
                            {"department_name", i % 3 ? "CSE" : "ECE"},
                            {"gpa", 9.6 - 0.1 * i},
                            {"gparank", i + 1}});
    }
    Json backlogs = Json::object();
    for (int n = 1; n <= 5; ++n) {
        // Backlog shares fall by five per count, from 25 for one backlog down to 5 for five. With
        // withCounts, the counts follow the same numbers.
        backlogs["backlogs_" + std::to_string(n) + "_percentage"] = 30.0 - 5 * n;
        if (withCounts) backlogs["backlogs_" + std::to_string(n) + "_count"] = 30 - 5 * n;
    }
    // The five-plus share is set apart from the loop, at 2.5.
    backlogs["backlogs_5_plus_percentage"] = 2.5;
    return Json{{"students", students},
                {"stats", {{"pass_count", 812}, {"fail_count", 190}, {"pass_percentage", 81.04}}},
                {"gpa_distribution",
                 {{"gpa_9_to_10_percentage", 12.5},
                  {"gpa_8_to_9_percentage", 28.0},
                  {"gpa_7_to_8_percentage", 31.5},
                  {"gpa_6_to_7_percentage", 18.0},
                  {"gpa_5_to_6_percentage", 10.0}}},
                {"backlogs_distribution", backlogs}};
}

// Eight semesters whose fail share falls 2.25 a term, from 22.25 for Sem 1 down to 6.5 for Sem 8.
// Only Sem 1 carries totals and passes.
Json semesterRows() {
    Json rows = Json::array();
    for (int i = 1; i <= 8; ++i) {
        Json row{{"label", "Sem " + std::to_string(i)},
                 {"fail_percentage", 24.5 - 2.25 * i},
                 {"fail_count", 250 - 22 * i}};
        if (i == 1) {
            row["total_students"] = 1002;
            row["pass_count"] = 760;
            row["pass_percentage"] = 75.85;
        }
        rows.push_back(row);
    }
    return rows;
}

Json subjectAnswer() {
    Json stats = Json::array();
    const char* names[] = {"Engineering Mathematics I", "Engineering Physics",
                           "Programming for Problem Solving", "Basic Electrical Engineering"};
    // Each subject's counts add up to its 240 appeared: the first has 54 fails and 186 passes, the
    // fourth has 27 and 213. Its grade shares add up to 100.
    for (int i = 0; i < 4; ++i) {
        stats.push_back(
            {{"subject_name", names[i]},
             {"fail_percentage", 22.5 - 4 * i},
             {"total_appeared", 240},
             {"pass_percentage", 77.5 + 4 * i},
             {"fail_count", 54 - 9 * i},
             {"pass_count", 186 + 9 * i},
             {"gpa_distribution",
              {{"S_percentage", 8.0},
               {"A_percentage", 16.0},
               {"B_percentage", 22.0},
               {"C_percentage", 18.0},
               {"D_percentage", 10.0},
               {"E_percentage", 4.0},
               {"F_percentage", 20.0},
               {"Ab_percentage", 2.0},
               {"Unknown_percentage", 0.0}}},
             {"college_ranking", Json::array({{{"college", "Valmora College"},
                                               {"pass_percentage", 82.0},
                                               {"total_appeared", 120}},
                                              {{"college", "Aster Institute"},
                                               {"pass_percentage", 73.0},
                                               {"total_appeared", 120}}})},
             {"department_ranking",
              Json::array(
                  {{{"department", "CSE"}, {"pass_percentage", 85.0}, {"total_appeared", 80}},
                   {{"department", "ECE"}, {"pass_percentage", 70.0}, {"total_appeared", 80}}})},
             {"students", Json::array({{{"Htno", "245021733001"},
                                        {"Name", "Asha Rao"},
                                        {"grade", "A"},
                                        {"total_backlogs", 0}},
                                       {{"Htno", "245021733002"},
                                        {"Name", "Ravi Kumar"},
                                        {"grade", "F"},
                                        {"total_backlogs", 2}}})}});
    }
    return Json{{"stats", stats}};
}

// Filter selections are given by name. valmoraAll differs only in taking every department.
const FilterSelection valmoraCse{
    {"year", "2021"}, {"college", "Valmora College"}, {"department", "CSE"}};
const FilterSelection valmoraAll{
    {"year", "2021"}, {"college", "Valmora College"}, {"department", "All"}};

}  // namespace

ZENMARK_GALLERY_SECTION(rankings) {
    useNoServer();
    savePage(showPage<CollegeRanking>(collegeRows("college", 6)), "college_ranking");
    // An empty array is an answer with no rows.
    savePage(showPage<CollegeRanking>(Json::array()), "college_ranking_empty");
    auto* semester = showPage<DepartmentRanking>(collegeRows("department", 6), valmoraAll);
    // The fourth tab is picked before saving. The variable holds the department ranking page
    // despite its name.
    semester->tabStrip()->setCurrentIndex(3);
    savePage(semester, "department_ranking_filtered");

    savePage(showPage<StudentRanking>(studentRanking(true)), "student_ranking");
    savePage(showPage<StudentRanking>(studentRanking(true), valmoraCse),
             "student_ranking_filtered");
    // A copy with no students, a zero pass share and no backlog distribution.
    Json empty = studentRanking(true);
    empty["students"] = Json::array();
    empty["stats"]["pass_percentage"] = 0;
    empty.erase("backlogs_distribution");
    savePage(showPage<StudentRanking>(empty), "student_ranking_empty");
    // The barest answer: no students and empty stats, with no distributions at all.
    savePage(showPage<StudentRanking>(Json{{"students", Json::array()}, {"stats", Json::object()}}),
             "student_ranking_no_data");

    // The menu has only the Department chip and a callback that does nothing. The click puts the
    // chip's state into the picture.
    auto* menu = new FilterMenu({"Department"}, [](auto) {});
    menu->chip("Department")->click();
    pageSized(menu, "filter_menu_college_ranking");
    delete menu;

    Json ycd = Json::parse(R"({"2021": {"Valmora College": {"CSE": "1", "ECE": "2"}}})");
    // The reference map holds one year with one college of two departments, so each field can be
    // filled.
    auto* dialog = new FilterDialog(FilterDialogKind::YCD, {"2021"}, {ReferenceKind::YCD, ycd}, {});
    // The fields are filled as the map nests them: year, then college, then department.
    dialog->yearField()->choose("2021");
    dialog->collegeField()->choose("Valmora College");
    dialog->departmentField()->choose("CSE");
    dialog->setFixedWidth(AppTheme::windowWidth);
    save(dialog, "filter_dialog_ycd");
    delete dialog;
    // No years and no reference map are given, for the loading picture.
    auto* loadingDialog = new FilterDialog(FilterDialogKind::Y, {}, {}, {});
    loadingDialog->setFixedWidth(AppTheme::windowWidth);
    save(loadingDialog, "filter_dialog_years_loading");
    delete loadingDialog;
}

// A rank cell's hover hint (where the rank stands) over the student ranking's table, when
// the answer's counts show that the list is the whole scope. The hint is its own window, so
// it is painted onto the table's picture under the pointer.
ZENMARK_GALLERY_SECTION(rankingRankNote) {
    useNoServer();
    Json whole = studentRanking(true);
    // pass_count becomes 12, the number of students listed, which is what marks the list as the
    // whole scope.
    whole["stats"]["pass_count"] = whole["students"].size();
    auto* page = showPage<StudentRanking>(whole, valmoraCse);
    pageSized(page, "student_ranking_whole_list");
    StudentTable* table = page->studentTable();
    QTableView* view = table->table()->bodyView();
    // The table is scrolled fully right so the last column, where the cell is, is in view.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    // Row 2 of the last column is the third student's cell.
    const QModelIndex cell = view->model()->index(2, view->model()->columnCount() - 1);
    const QPoint at = view->visualRect(cell).center();
    // A tooltip request at the cell's centre, carrying its local and global positions, is
    // delivered at once to the viewport, as a resting pointer would deliver it.
    QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &hover);
    // This gives the hint window time to appear.
    QTest::qWait(100);
    QWidget* column = page->header()->parentWidget();
    QPixmap picture(column->size());
    picture.fill(color(Palette::background));
    column->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QPainter painter(&picture);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // QTipLabel is the class name of Qt's tooltip window. inherits takes the name as a string,
        // so no private header is needed.
        if (window->inherits("QTipLabel") && window->isVisible()) {
            // Where the pointer rests, as a hint shows on screen (the offscreen screen moves
            // a hint below its bottom edge back up, away from the cell).
            painter.drawPixmap(view->viewport()->mapTo(column, at) + QPoint(2, 16), window->grab());
        }
    }
    // Painting is ended before the picture is copied and saved.
    painter.end();
    // The table's card, from its switch down.
    const QRect card(0, table->mapTo(column, QPoint()).y() - 70, column->width(), 600);
    const QString path = outputDir() + "/student_ranking_rank_note.png";
    picture.copy(card).save(path);
    qInfo().noquote() << "wrote" << path;
    delete page;
}

// The failed list, fetched by the card's switch: whole hall ticket numbers in the frozen
// column, the red search icon, and a college name cut in its column.
ZENMARK_GALLERY_SECTION(rankingFailedList) {
    // The first row carries a long name. Backlogs cycle from 1 to 4 and ranks run from 1 to 12.
    Json failed = Json::array();
    for (int i = 0; i < 12; ++i) {
        failed.push_back({{"Htno", 241019660940 + i},
                          {"Name", i == 0 ? "Bhavani Shankar Venkata Subrahmanya" : "Ravi Kumar"},
                          {"college_name", "Deccan Valley Institute of Engineering"},
                          {"department_name", "CSE"},
                          {"backlogs", 1 + i % 4},
                          {"sem_status", "Fail"},
                          {"backlogsrank", i + 1}});
    }
    Json answer = studentRanking(true);
    // No closed-port client is used here. The server's constructor points the client at itself,
    // and the page's first fetch of studentranking_py gets the passed list.
    FixtureServer server({{"studentranking_py", answer}});
    auto* page = new StudentRanking("245019660101");
    page->setFixedSize(AppTheme::windowWidth, AppTheme::windowHeight);
    page->show();
    // On a timeout only a warning is printed, and the section still goes on to write its picture.
    if (!QTest::qWaitFor([page] { return page->bodyState() == "content"; }, 3000))
        qWarning() << "student_ranking_failed_list: the passed list did not arrive";
    answer["students"] = failed;
    // The second server installs a client pointed at itself that answers the same name with the
    // failed list. The switch's fetch goes to it, while the first server keeps running until the
    // section ends.
    FixtureServer failedServer({{"studentranking_py", answer}});
    page->passFailSwitch()->click();
    if (!QTest::qWaitFor(
            [page] {
                // The picture waits up to 3 seconds for a table, the failed list and the end of
                // the card's loading.
                return page->studentTable() && page->showsFailed() && !page->cardIsLoading();
            },
            3000))
        qWarning() << "student_ranking_failed_list: the failed list did not arrive";
    // A short pause lets the table draw the new rows.
    QTest::qWait(50);
    StudentTable* table = page->studentTable();
    QWidget* column = page->header()->parentWidget();
    QPixmap picture(column->size());
    picture.fill(color(Palette::background));
    column->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // This is the same crop as the rank note's: from 70 above the table, 600 high.
    const QRect card(0, table->mapTo(column, QPoint()).y() - 70, column->width(), 600);
    const QString path = outputDir() + "/student_ranking_failed_list.png";
    picture.copy(card).save(path);
    qInfo().noquote() << "wrote" << path;
    // The page is deleted before both servers, which are destroyed at the end of the section in
    // reverse order.
    delete page;
}

// "Find me" for a signed-in student on the second page of the list: the row on a highlight.
ZENMARK_GALLERY_SECTION(rankingFindMe) {
    useNoServer();
    {
        // The store lives only inside this block, so it is closed before the page is built.
        auto store = openPreferenceStore();
        store->setValue(PrefKey::isStudent, true);
        // This is the twelfth fixture student's number, so findMe has a row to reach.
        store->setValue(PrefKey::hallTicketNumber, "245019733021");
    }
    auto* page = showPage<StudentRanking>(studentRanking(true));
    StudentTable* table = page->studentTable();
    table->table()->findMe();
    QTest::qWait(50);
    QWidget* column = page->header()->parentWidget();
    QPixmap picture(column->size());
    picture.fill(color(Palette::background));
    column->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The crop starts 10 above the table and runs 680 high.
    const QRect card(0, table->mapTo(column, QPoint()).y() - 10, column->width(), 680);
    const QString path = outputDir() + "/student_ranking_find_me.png";
    picture.copy(card).save(path);
    qInfo().noquote() << "wrote" << path;
    delete page;
    // Both keys are removed, so later sections and runs do not see a signed-in student.
    auto store = openPreferenceStore();
    store->remove(PrefKey::isStudent);
    store->remove(PrefKey::hallTicketNumber);
}

ZENMARK_GALLERY_SECTION(analytics) {
    useNoServer();
    savePage(showPage<SemesterAnalytics>(semesterRows()), "semester_analytics");
    savePage(showPage<SemesterAnalytics>(Json::array()), "semester_analytics_empty");

    // subjects is reused for four pictures, and each savePage deletes the page before the next one
    // is made.
    auto* subjects = showPage<SubjectAnalytics>(subjectAnswer());
    savePage(subjects, "subject_analytics");
    // A filter with college VU gives the ranking state.
    subjects = showPage<SubjectAnalytics>(
        subjectAnswer(),
        FilterSelection{{"year", "2019"}, {"college", "VU"}, {"department", "CSE"}});
    savePage(subjects, "subject_analytics_ranking");
    subjects = showPage<SubjectAnalytics>(subjectAnswer());
    // The subject is picked after the answer is applied, so the page shows that subject's details.
    subjects->pickSubject("Engineering Physics");
    savePage(subjects, "subject_analytics_picked");
    subjects = showPage<SubjectAnalytics>(subjectAnswer(), valmoraCse);
    subjects->pickSubject("Engineering Physics");
    savePage(subjects, "subject_analytics_students");

    // The page is built directly rather than through showPage, so the first picture has no answer.
    auto* body = new StudentBody("245019660101");
    pageSized(body, "student_body_waiting");
    // The shares agree with the counts: 540 of 810 is 66.67 percent.
    body->showAnswer(Json{{"male_count", 540},
                          {"female_count", 270},
                          {"total_students", 810},
                          {"male_percentage", 66.67},
                          {"female_percentage", 33.33}});
    // savePage writes student_body from the same page and adds the full column.
    savePage(body, "student_body");
}
