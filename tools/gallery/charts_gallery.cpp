// The charts, gauges, pies and the paged table, in normal and odd states.
#include "gallery_support.h"

#include "config/theme/theme.h"
#include "widgets/charts/bar_chart_sample11.h"
#include "widgets/charts/bar_chart_sample8.h"
#include "widgets/charts/bar_chart_sample9.h"
#include "widgets/charts/cred_guage_chart.h"
#include "widgets/charts/gpa_guage_chart.h"
#include "widgets/charts/indicator.h"
#include "widgets/charts/line_chart_sample2.h"
#include "widgets/charts/pie_chart.h"
#include "widgets/charts/pie_chart_sample2.h"
#include "widgets/charts/pie_chart_sample3.h"
#include "widgets/tables/data_table.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include <cmath>

using namespace zenmark;
using namespace zenmark::gallery;

namespace {

// Sheets taller than the offscreen screen allows get their full height.
void showWhole(Sheet& sheet) {
    // Fixing the height before showing means the sheet is laid out once at its full height. Hover
    // points worked out after this call then match the layout that saveWhole writes, because
    // saveWhole fixes the same height again.
    sheet.setFixedHeight(sheet.sizeHint().height());
    sheet.show();
}

// The height fix is repeated here so that sheets that are never shown, such as line_chart_odd and
// bar_chart_sample11_many, are still written at their full height.
void saveWhole(Sheet& sheet, const QString& name) {
    sheet.setFixedHeight(sheet.sizeHint().height());
    save(&sheet, name);
}

// The move carries no buttons and goes through sendEvent, so the widget's move handling runs
// before this returns. The position is in the widget's own coordinates, and the global position is
// mapped from it.
void hover(QWidget* widget, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Returns a raw pointer that the caller hands to a Sheet through add. The height defaults to 400
// and can be lowered for sheets that stack several charts.
LineChartSample2* lineChart(LineChartData data, int height = 400) {
    auto* chart = new LineChartSample2(std::move(data));
    chart->setFixedHeight(height);
    return chart;
}

// Mixes quoted numbers, bare numbers, a padded " 9.3 " and an "X" in semester 4. One map therefore
// covers every kind of entry the caption expects the chart to read or bridge.
Json sampleSgpas() {
    return Json{{"1", "7.85"}, {"2", 8.2},    {"3", "8.9"},   {"4", "X"},
                {"5", "9.1"},  {"6", "8.45"}, {"7", " 9.3 "}, {"8", "8.75"}};
}

}  // namespace

// Each block builds its own stack Sheet, so each picture is written and torn down before the next
// one starts.
ZENMARK_GALLERY_SECTION(lineChart) {
    {
        Sheet sheet;
        sheet.caption("LineChartSample2, SGPA mode (semester 4 \"X\" bridged), hover on 6");
        // The 8.52 and true here are the same as in the passed CGPA chart below. The caption pairs
        // true with the amber passed colouring.
        auto* sgpa = lineChart({sampleSgpas(), 8.52, true});
        sheet.add(sgpa);
        showWhole(sheet);
        // The animation is finished before the hover, so toPixel maps the point to where it is
        // finally drawn.
        sgpa->finishAnimation();
        // Semester 6 is 8.45 in sampleSgpas, so the move lands on a drawn point rather than
        // between points.
        hover(sgpa, sgpa->toPixel({6, 8.45}));
        saveWhole(sheet, "line_chart_sgpa");
    }
    {
        Sheet sheet;
        sheet.caption("CGPA mode, passed (amber) / failed (red) with a hover");
        auto* passed = lineChart({sampleSgpas(), 8.52, true}, 340);
        // The mode is toggled before finishAnimation, so the saved frame shows the end of the
        // switch to CGPA mode rather than a frame part-way through it.
        passed->toggleMode();
        passed->finishAnimation();
        sheet.add(passed);
        // Three semesters with 1, 3 and 5 only, with the false flag that the caption pairs with
        // the red failed look.
        auto* failed = lineChart({Json{{"1", "6.1"}, {"3", 5.8}, {"5", "7.0"}}, 6.2, false}, 340);
        failed->toggleMode();
        failed->finishAnimation();
        sheet.add(failed);
        // The sheet is shown before hovering, so the chart has its final width when toPixel is
        // worked out.
        showWhole(sheet);
        // The hover is on semester 3, which holds the bare number 5.8 rather than a string.
        hover(failed, failed->toPixel({3, 5.8}));
        saveWhole(sheet, "line_chart_cgpa");
    }
    {
        Sheet sheet;
        sheet.caption("Backlogs: every semester \"X\" / CGPA mode without a CGPA, hover on 2");
        // Every semester here is "X", so no point is plotted and only backlog entries remain.
        sheet.add(lineChart({Json{{"1", "X"}, {"2", "X"}, {"3", "X"}}, 5, false, false}, 340));
        auto* noCgpa = lineChart(
            {Json{{"1", "7.2"}, {"2", "X"}, {"3", "6.8"}, {"4", "X"}}, 5, false, false}, 340);
        noCgpa->toggleMode();
        noCgpa->finishAnimation();
        sheet.add(noCgpa);
        showWhole(sheet);
        // Semester 2 is "X" in noCgpa's data, so the hover targets a backlog marker and not a
        // plotted point.
        hover(noCgpa, noCgpa->backlogMarker(2));
        saveWhole(sheet, "line_chart_backlogs");
    }
    {
        Sheet sheet;
        // This sheet is never shown or hovered and is only saved, so nothing here depends on final
        // geometry.
        sheet.caption("Odd: empty map / one point / 4.2 and 11.5 cut at the edges, NaN CGPA");
        // An empty map with a CGPA of 0 and no third value at all.
        sheet.add(lineChart({Json::object(), 0, std::nullopt}, 230));
        sheet.add(lineChart({Json{{"5", "8.0"}}, 8.0, true}, 230));
        // The keys run outside 1–8 ("0" and "9"), and 8 is missing. The values include null, true
        // and "abc", which are not numbers, and 4.2 and 11.5, which the caption says are cut at
        // the chart's edges.
        auto* odd = lineChart({Json{{"0", "9.0"},
                                    {"1", "4.2"},
                                    {"2", 9},
                                    {"3", nullptr},
                                    {"4", "11.5"},
                                    {"5", true},
                                    {"6", "abc"},
                                    {"7", "7.5"},
                                    {"9", "8"}},
                               std::nan(""), std::nullopt},
                              230);
        // Toggled into CGPA mode with a NaN CGPA, to show that state as well.
        odd->toggleMode();
        odd->finishAnimation();
        sheet.add(odd);
        saveWhole(sheet, "line_chart_odd");
    }
}

ZENMARK_GALLERY_SECTION(barCharts) {
    {
        Sheet sheet;
        sheet.caption("BarChartSample8: backlogs, hover on semester 3; odd values below");
        // Backlog counts given as strings. Semesters 2, 5 and 7 are absent, and semester 8 is
        // zero.
        auto* backlogs =
            new BarChartSample8({Json{{"1", "2"}, {"3", "1"}, {"4", "4"}, {"6", "3"}, {"8", "0"}}});
        sheet.add(backlogs);
        // Covers "2.0", a negative value, a non-number, an oversized 999, a bare int and a null in
        // a single chart.
        auto* odd = new BarChartSample8({Json{
            {"1", "2.0"}, {"2", "-1"}, {"3", "abc"}, {"4", "999"}, {"5", 3}, {"6", nullptr}}});
        odd->setFixedHeight(260);
        sheet.add(odd);
        showWhole(sheet);
        // The centre of the chart's own bar rectangle is used, so the move lands inside the bar
        // whatever width the layout gave the chart.
        hover(backlogs, backlogs->barRect(2).center());
        saveWhole(sheet, "bar_chart_sample8");
    }
    {
        Sheet sheet;
        sheet.caption("BarChartSample9: colleges, hover on the second; odd values below");
        // Names and percentages are parallel lists of six. The empty third value is the one the
        // odd chart below sets to 90.0.
        auto* colleges = new BarChartSample9({{"VCE", "VIT", "VEC", "VMS", "VGP", "VIET"},
                                              {88.4, 72.5, 99.9, 64.0, 51.2, 93.1},
                                              {}});
        sheet.add(colleges);
        // Five names but only four values, so "No value" has nothing to pair with. The values also
        // cover below 0, above 100 and NaN.
        auto* odd = new BarChartSample9(
            {{"Negative", "Over 100", "NaN", "A long college name that runs on", "No value"},
             {-5, 150, std::nan(""), 45},
             90.0});
        sheet.add(odd);
        // All three lists are empty. The reduced height keeps the empty chart from taking a
        // full-size slot.
        auto* empty = new BarChartSample9({{}, {}, {}});
        empty->setFixedHeight(140);
        sheet.add(empty);
        showWhole(sheet);
        hover(colleges, colleges->barRect(1).center());
        saveWhole(sheet, "bar_chart_sample9");
    }
    {
        Sheet sheet;
        sheet.caption("BarChartSample11: semesters in red, hover on Sem 3");
        // The eight labels, eight values and eight bases of 60 line up one to one. The axis names,
        // title, red colour and 70.0 come after them.
        auto* semesters = new BarChartSample11(
            {{"Sem 1", "Sem 2", "Sem 3", "Sem 4", "Sem 5", "Sem 6", "Sem 7", "Sem 8"},
             {33.33, 28.5, 41.0, 22.75, 18.0, 12.5, 8.25, 5.0},
             {60, 60, 60, 60, 60, 60, 60, 60},
             "Semesters",
             "Fail Percentage",
             "Semester Performance",
             color(Palette::alertRed),
             70.0});
        semesters->setFixedHeight(360);
        sheet.add(semesters);
        // Only three bases for four labels, one of them 0. The first label and the title are long
        // enough to test cutting them short.
        auto* odd = new BarChartSample11(
            {{"Civil Engineering and Environmental Sciences of the Valmora Institute", "Base 0",
              "12.5% of 4", "Missing count"},
             {70, 50, 12.5, 40},
             {100, 0, 4},
             "Departments",
             "Pass Percentage",
             "Depart.. Performance with a very long title",
             color(Palette::accentAmber),
             80.0});
        odd->setFixedHeight(260);
        sheet.add(odd);
        showWhole(sheet);
        hover(semesters, semesters->barRect(2).center());
        // Each chart gets its own move event, so both hovered states can appear in the one
        // picture.
        hover(odd, odd->barRect(2).center());
        saveWhole(sheet, "bar_chart_sample11");
    }
    {
        Sheet sheet;
        sheet.caption("BarChartSample11: 60 categories in 500");
        QStringList labels;
        QList<double> values;
        QList<qint64> bases;
        // (i * 37) % 101 spreads the values over 0–100, for example i = 0, 1, 2, 3 give 0, 37, 74,
        // 10. Because 37 and 101 share no factor, all 60 values differ.
        for (int i = 0; i < 60; ++i) {
            labels << QStringLiteral("Subject %1").arg(i + 1);
            values << (i * 37) % 101;
            bases << 120;
        }
        // The final {} leaves out the last value that the semester chart sets to 70.0.
        auto* many = new BarChartSample11({labels,
                                           values,
                                           bases,
                                           "Subjects",
                                           "Fail Percentage",
                                           "Subject Ranking",
                                           color(Palette::infoBlue),
                                           {}});
        many->setFixedHeight(500);
        sheet.add(many);
        saveWhole(sheet, "bar_chart_sample11_many");
    }
}

ZENMARK_GALLERY_SECTION(gauges) {
    Sheet sheet;
    sheet.caption("GpaGuageChart 8.57 / 4 (into the gap) / NaN");
    // 4.0 is the value the caption says falls into the gauge's gap, and NaN tests a value that is
    // not a number.
    for (double value : {8.57, 4.0, std::nan("")}) {
        auto* gauge = new GpaGuageChart({value, "SGPA"});
        gauge->setFixedHeight(230);
        // The animation is finished before add, so the saved gauge shows its end value.
        gauge->finishAnimation();
        sheet.add(gauge);
    }
    saveWhole(sheet, "gpa_gauges");

    Sheet credits;
    credits.caption("CredGuageChart 132 of 160 / 80 of 160 / earned > total / total 0");
    auto* row = credits.row();
    // Each case gives earned, total and colour. The third earns more than its total and the last
    // has a total of 0.
    const CredGaugeData cases[] = {{132, 160, color(Palette::brandGreen)},
                                   {80, 160, color(Palette::accentAmber)},
                                   {190, 160, color(Palette::alertRed)},
                                   {40, 0, color(Palette::infoBlue)}};
    for (const CredGaugeData& data : cases) {
        auto* gauge = new CredGuageChart(data);
        gauge->setFixedSize(150, 130);
        gauge->finishAnimation();
        // A new row starts once the current one holds two gauges. The four cases therefore lay out
        // two by two: the third gauge finds count 2 and opens row two, and the fourth joins it.
        if (row->count() == 2) row = credits.row();
        row->addWidget(gauge);
    }
    saveWhole(credits, "cred_gauges");
}

ZENMARK_GALLERY_SECTION(pies) {
    {
        Sheet sheet;
        sheet.caption("PieChart: 69.14 % male of 810");
        // 560 of 810 is 69.14 %, so the share given matches the two counts that follow it.
        auto* ring = new PieChart({69.14, 810, 560, 250});
        ring->setFixedSize(310, 360);
        ring->finishAnimation();
        sheet.add(ring);
        // A second caption on the same sheet, so both groups end up in the one pie_chart_gender
        // picture.
        sheet.caption("PieChart: NaN share (drawn as 0), 120 (held at 100)");
        auto* row = sheet.row();
        // TopToBottom stacks the two 310-wide pies vertically instead of putting them side by
        // side.
        row->setDirection(QBoxLayout::TopToBottom);
        for (double share : {std::nan(""), 120.0}) {
            auto* odd = new PieChart({share, 10, 10, 0});
            odd->setFixedSize(310, 360);
            odd->finishAnimation();
            row->addWidget(odd);
        }
        saveWhole(sheet, "pie_chart_gender");
    }
    {
        Sheet sheet;
        sheet.caption("PieChartSample2: five sections, hover on passed");
        // The five percentages add up to 100, and the five counts add up to total_students, 400.
        // det_percentage is given as the string "3.50".
        auto* pie = new PieChartSample2({Json{{"fail_percentage", 18.5},
                                              {"det_percentage", "3.50"},
                                              {"mal_percentage", 1.0},
                                              {"pass_percentage", 72.0},
                                              {"not_attempted_percentage", 5.0},
                                              {"total_students", 400},
                                              {"pass_count", 288},
                                              {"fail_count", 74},
                                              {"not_attempted_count", 20},
                                              {"mal_count", 4},
                                              {"det_count", 14}}});
        pie->setFixedHeight(390);
        sheet.add(pie);
        showWhole(sheet);
        // Here the hover comes before finishAnimation, which is the reverse of the other charts;
        // the saved frame is taken after both.
        hover(pie, pie->sectionMidpoint(3));
        pie->finishAnimation();
        saveWhole(sheet, "pie_chart_sample2");
    }
    {
        Sheet sheet;
        sheet.caption("PieChartSample3: pass/fail only; all zero; missing pass (100)");
        // 87.50 + 12.50 = 100 and 105 + 15 = 120, with the percentages given as strings.
        auto* summary = new PieChartSample3({Json{{"fail_percentage", "12.50"},
                                                  {"pass_percentage", "87.50"},
                                                  {"total_appeared", 120},
                                                  {"pass_count", 105},
                                                  {"fail_count", 15}}});
        summary->setFixedHeight(330);
        sheet.add(summary);
        auto* row = sheet.row();
        auto* zero = new PieChartSample3(
            {Json{{"fail_percentage", 0}, {"pass_percentage", 0}, {"total_appeared", 0}}});
        // No pass_percentage at all, with "abc", null and "x" in the other keys. The caption
        // expects 100 to be shown as the pass share.
        auto* missing = new PieChartSample3(
            {Json{{"fail_percentage", "abc"}, {"det_percentage", nullptr}, {"pass_count", "x"}}});
        // Both pies get the same fixed size, so they sit side by side in the one row.
        for (auto* pie : {zero, missing}) {
            pie->setFixedSize(170, 300);
            row->addWidget(pie);
        }
        saveWhole(sheet, "pie_chart_sample3");
    }
    {
        Sheet sheet;
        sheet.caption("Indicator rows");
        // Each Indicator takes a colour, a label and a number. The third pairs an overlong label
        // with a seven-digit number.
        sheet.add(new Indicator({color(Palette::textMuted), "Strength", 120}));
        sheet.add(new Indicator({color(Palette::brandGreen), "Passed", 98}));
        sheet.add(
            new Indicator({color(Palette::infoBlue), "A label far too long for the row", 1234567}));
        saveWhole(sheet, "indicator");
    }
}

namespace {

// Htno adds (i * 7919) % 1000 to a fixed base, for example i = 1 gives …919 and i = 2 gives …838.
// Because 7919 shares no factor with 1000, the first 1000 rows never repeat a suffix. Names cycle
// every five rows, even i gets "ECE", and gpa falls by 0.07 a row, down to 5.88 at i = 56.
Json generatedStudents(int count) {
    Json rows = Json::array();
    const char* names[] = {"Aarav Menon", "Bhavna Rao", "Chirag Das", "Divya Iyer", "Eshan Pillai"};
    for (int i = 0; i < count; ++i) {
        rows.push_back({{"Htno", 246521733000LL + (i * 7919) % 1000},
                        {"Name", names[i % 5]},
                        {"college_name", "Valmora College of Engineering"},
                        {"department_name", i % 2 ? "CSE" : "ECE"},
                        {"gpa", 9.8 - i * 0.07},
                        {"gparank", i + 1}});
    }
    return rows;
}

DataTableOptions studentOptions() {
    DataTableOptions options;
    options.title = "Passed Student Ranking";
    options.titleColor = color(Palette::brandGreen);
    options.titleRole = TableTextRole::headline16;
    options.headingRole = TableTextRole::headline14;
    options.columnSpacing = 5;
    options.sideMargin = 10;
    options.minimumWidth = 900;
    options.searchField = true;
    options.searchTrailingIcon = ":/assets/icons/AppsIcon.svg";
    options.resetButton = true;
    // Each column gives a label, a longer heading, the row key, a width, two colours and optional
    // trailing flags. Only the first four columns set those flags.
    options.columns = {
        {"H.T.No.", "Hall Ticket Number", "Htno", column_width::small, color(Palette::textPrimary),
         color(Palette::textPrimary), true, true},
        {"Name", "Student Name", "Name", column_width::large, color(Palette::textPrimary),
         color(Palette::textPrimary), true},
        {"College", "Engineering College", "college_name", column_width::medium,
         color(Palette::textPrimary), color(Palette::textPrimary), true},
        {"Department", "Engineering Department", "department_name", column_width::medium,
         color(Palette::textPrimary), color(Palette::textPrimary), true},
        {"GPA", "CGPA", "gpa", column_width::medium, color(Palette::brandGreen),
         color(Palette::brandGreen)},
        {"Rank", "Student Rank", "gparank", column_width::small, color(Palette::infoBlue),
         color(Palette::infoBlue)},
    };
    // Index 3 is the Department column. The flag is set after the list is built because the brace
    // entries only go as far as the boolean flags.
    options.columns[3].oneLineLabel = true;
    return options;
}

}  // namespace

ZENMARK_GALLERY_SECTION(table) {
    {
        Sheet sheet;
        sheet.caption("DataTable: college ranking, 13 rows, last page (3 rows + 7 blank)");
        DataTableOptions options;
        options.title = "College Ranking";
        // These columns give only labels, keys and, in one case, a width, so the rest of each
        // column keeps its defaults.
        options.columns = {
            {"College", "Engineering Department", "college"},
            {"Total Students", "Total Students Count", "total_students", column_width::large},
            {"Pass Count", "Passed Students Count", "pass_count"},
            {"Pass %", "Pass Percentage", "pass_percentage"}};
        auto* table = new DataTable(options);
        Json rows = Json::array();
        // Thirteen rows, with pass percentages running from 75.25 down to 57.25 at i = 12. With
        // the caption's 3 + 7, the last page has 3 filled rows.
        for (int i = 0; i < 13; ++i) {
            rows.push_back({{"college", "College " + std::to_string(i + 1)},
                            {"total_students", 400 + i * 13},
                            {"pass_count", 300 + i},
                            {"pass_percentage", 75.25 - i * 1.5}});
        }
        table->setRows(rows);
        // The jump to the last page comes after setRows, once the page count is known.
        table->lastPage();
        table->setFixedHeight(700);
        sheet.add(table);
        saveWhole(sheet, "table_ranking_last_page");
    }
    {
        Sheet sheet;
        sheet.caption("Student table: sorted by H.T.No. descending, scrolled sideways");
        auto* table = new DataTable(studentOptions());
        table->setRows(generatedStudents(57));
        // The same column is sorted twice. The caption's descending order is the result of the
        // second call.
        table->sortBy(0);
        table->sortBy(0);
        table->setFixedHeight(700);
        sheet.add(table);
        // Shown before scrolling, so the body view has its width and a horizontal range for the
        // value of 200 to fall within.
        showWhole(sheet);
        table->bodyView()->horizontalScrollBar()->setValue(200);
        saveWhole(sheet, "table_students_sorted_scrolled");
    }
    {
        Sheet sheet;
        sheet.caption("Student table: search \"bhav\" / no match / empty list");
        auto* table = new DataTable(studentOptions());
        table->setRows(generatedStudents(57));
        // "bhav" is matched against the 57 generated rows, and the only generated name containing
        // it is "Bhavna Rao".
        table->setSearchText("bhav");
        table->setFixedHeight(330);
        sheet.add(table);
        auto* none = new DataTable(studentOptions());
        none->setRows(generatedStudents(57));
        // No generated value contains a "z", so this table shows its no-match state.
        none->setSearchText("zzz");
        none->setFixedHeight(200);
        sheet.add(none);
        auto* empty = new DataTable(studentOptions());
        // An empty array gives the table with no rows at all, at an 80-pixel height.
        empty->setRows(Json::array());
        empty->setFixedHeight(80);
        sheet.add(empty);
        saveWhole(sheet, "table_search_and_empty");
    }
}
