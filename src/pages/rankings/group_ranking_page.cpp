/*
 * Builds the college or department ranking page on top of FilteredPage. The constructor lays out a
 * card heading, a chart and a paged table once. Every tab tap or applied filter rewrites
 * selection_ and calls fetchData. The answer comes back paired with the selection that asked for
 * it, and handleAnswer reads it; a readable answer goes to apply, which stores it, sets the header
 * from that selection and refills the same chart and table, or shows the empty note when there are
 * no rows. Failed fetches and unreadable answers leave the screen as it was.
 */
#include "pages/rankings/group_ranking_page.h"

#include "config/theme/theme.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/tab_strip.h"
#include "widgets/tables/data_table.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

GroupRankingPage::GroupRankingPage(Group group, const char* className, const QString& title,
                                   const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({className, title, hallTicketNumber,
                    group == Group::Colleges ? QStringList{"Department"} : QStringList{"College"},
                    overallAndSemesterTabs(), 150},
                   parent),
      group_(group) {
    // The first tab is the one on screen at start, so the selection carries its GPA status before
    // anything is fetched.
    selection_[FilterKey::gpaStatus] = gpaStatusForTab(0);
    showLoading();

    // The header's parent is the column that content() fills, so the heading, chart and table are
    // created as its children.
    QWidget* column = header()->parentWidget();
    chartHeading_ = makeCardHeading(tr("Pass / Fail Ratio"), column);
    content()->addWidget(chartHeading_);
    chart_ = new ChartSlot(420, column);
    content()->addWidget(chart_);
    const bool colleges = group_ == Group::Colleges;
    const QColor white = color(Palette::white);
    const QColor ink = color(Palette::textPrimary);
    DataTableOptions options;
    options.title = colleges ? tr("College Ranking") : tr("Department Ranking");
    options.titleColor = white;
    options.columns = {
        {colleges ? "College" : "Department", "Engineering Department", "name",
         column_width::medium, white, ink},
        {"Total Students", "Total Students Count", "total", column_width::large, white, ink},
        {"Pass Count", "Passed Students Count", "pass", column_width::medium, white, ink},
        {"Pass %", "Pass Percentage", "percentage", column_width::medium, white, ink}};
    options.minimumWidth = 500;
    table_ = new DataTable(options, column);
    // Title, heading row, ten lines and the page controls.
    table_->setFixedHeight(660);
    content()->addWidget(table_);
    content()->addStretch();
}

void GroupRankingPage::fetchData() {
    // The selection is copied into the callback, so the answer is shown with what was asked even
    // if selection_ changes before it arrives.
    const FilterSelection requested = selection_;
    const QueryFamily family =
        group_ == Group::Colleges ? QueryFamily::CollegeRanking : QueryFamily::DepartmentRanking;
    // Failures are dropped: the page keeps what it shows.
    fetch(family, requested,
          [this, requested](const Json& json) { handleAnswer(requested, json); });
}

void GroupRankingPage::handleAnswer(const FilterSelection& requested, const Json& json) {
    auto answer = readRankingAnswer(json, group_ == Group::Colleges ? "college" : "department");
    if (answer.ok()) apply(requested, std::move(answer.value()));
}

void GroupRankingPage::onTabActivated(int index, bool) {
    // Tapping the tab already shown fetches again too.
    selection_[FilterKey::gpaStatus] = gpaStatusForTab(index);
    fetchData();
}

void GroupRankingPage::onFilterApplied(const FilterSelection& selection) {
    selection_ = selection;
    // A new filter keeps the tab that is on screen: its GPA status overrides whatever the dialog's
    // selection carried.
    selection_[FilterKey::gpaStatus] = gpaStatusForTab(tabStrip()->currentIndex());
    fetchData();
}

void GroupRankingPage::apply(const FilterSelection& selection, RankingAnswer answer) {
    answer_ = std::move(answer);
    const QString gpaStatus = selection.value(FilterKey::gpaStatus);
    // For the CGPA status the header gets an empty semester, so only a semester tab adds a
    // semester line.
    header()->setContent(
        selection.value(FilterKey::college),
        batchAndDepartmentLines(selection, gpaStatus == "CGPA" ? QString() : gpaStatus));
    // With no rows, the header is still refreshed above the empty note, and the chart and table
    // keep their previous data.
    if (answer_->rows.empty()) return showEmpty();
    // When hasPasses is false, the heading, chart and table are hidden, but the body still
    // switches to content.
    const bool shown = answer_->hasPasses();
    chartHeading_->setVisible(shown);
    chart_->setVisible(shown);
    table_->setVisible(shown);
    // The optional value is 90 for departments and empty for colleges.
    chart_->setData({tr("Pass to Fail Ratio"),
                     answer_->names(),
                     answer_->passPercentages(),
                     color(Palette::brandGreen),
                     group_ == Group::Colleges ? tr("Colleges") : tr("Departments"),
                     tr("Pass Percentage"),
                     {},
                     group_ == Group::Colleges ? std::nullopt : std::optional<double>(90),
                     true});
    // Rows keep the answer's order, and their four texts match the four columns declared in the
    // constructor.
    std::vector<QStringList> rows;
    rows.reserve(answer_->rows.size());
    for (const RankingRow& row : answer_->rows) {
        rows.push_back({row.name, row.totalStudents, row.passCount, row.passPercentageText});
    }
    table_->setRowTexts(std::move(rows));
    showContent();
}

}  // namespace zenmark
