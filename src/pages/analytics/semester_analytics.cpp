/*
 * Shows each semester's fail count and fail percentage for one college, department and batch, as a
 * chart and a table. Applying a filter stores the selection and fetches the semester ranking. A
 * valid answer is applied together with the selection that requested it: it fills the header, then
 * the chart and table, or the empty state when there are no rows.
 */
#include "pages/analytics/semester_analytics.h"

#include "config/theme/theme.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/tables/data_table.h"

#include <QVBoxLayout>

namespace zenmark {

SemesterAnalytics::SemesterAnalytics(const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({"SemesterAnalytics",
                    tr("Semester Analytics"),
                    hallTicketNumber,
                    {"College", "Department", "Pass/Failed"},
                    {},
                    150},
                   parent) {
    // The page stays in its loading state until the first answer is applied.
    showLoading();
    // The chart and table are parented to the header's parent widget and stacked in the content
    // layout under it.
    QWidget* column = header()->parentWidget();
    chart_ = new ChartSlot(420, column);
    content()->addWidget(chart_);
    const QColor white = color(Palette::white);
    const QColor ink = color(Palette::textPrimary);
    DataTableOptions options;
    options.title = tr("Semester Performance");
    options.titleColor = white;
    // The rows keep the server's order and cannot be sorted.
    options.columns = {
        {"Semester", "Semester", "label", column_width::medium, white, ink},
        {"Fail Count", "Failed Students Count", "fail", column_width::medium, white, ink},
        {"Fail %", "Fail Percentage", "percentage", column_width::medium, white, ink}};
    options.minimumWidth = 300;
    table_ = new DataTable(options, column);
    // Title, heading row, ten lines and the page controls.
    table_->setFixedHeight(660);
    content()->addWidget(table_);
    content()->addStretch();
}

void SemesterAnalytics::fetchData() {
    // A copy taken now, so the answer is shown with the filter it was asked for even if selection_
    // changes before it arrives.
    const FilterSelection requested = selection_;
    fetch(QueryFamily::SemesterRanking, requested,
          [this, requested](const Json& json) { handleAnswer(requested, json); });
}

void SemesterAnalytics::handleAnswer(const FilterSelection& requested, const Json& json) {
    auto answer = readSemesterAnswer(json);
    // An answer that cannot be read is dropped, and the page keeps showing whatever it showed
    // before.
    if (answer.ok()) apply(requested, std::move(answer.value()));
}

void SemesterAnalytics::onFilterApplied(const FilterSelection& selection) {
    selection_ = selection;
    fetchData();
}

void SemesterAnalytics::apply(const FilterSelection& selection, SemesterAnswer answer) {
    answer_ = std::move(answer);
    // The header is filled before the empty check, so an empty result still shows its college,
    // batch and total.
    header()->setContent(
        selection.value(FilterKey::college),
        {{QStringLiteral("Batch : "), batchText(selection.value(FilterKey::year))},
         {QStringLiteral("Total : "), QString::number(answer_->batchStudentCount)},
         {QStringLiteral("Department : "), selection.value(FilterKey::department)}});
    if (answer_->rows.empty()) return showEmpty();
    // Without passes, the chart and table are hidden even though their data is still set below.
    chart_->setVisible(answer_->hasPasses);
    table_->setVisible(answer_->hasPasses);
    chart_->setData({tr("Semester Performance"), answer_->labels(), answer_->failPercentages(),
                     color(Palette::alertRed), tr("Semesters"), tr("Fail Percentage"),
                     std::vector<long long>(answer_->rows.size(), answer_->batchStudentCount),
                     70.0});
    std::vector<QStringList> rows;
    rows.reserve(answer_->rows.size());
    for (const SemesterRow& row : answer_->rows) {
        // Cells in the table's column order: label, fail count, fail percentage text.
        rows.push_back({row.label, row.failCount, row.failPercentageText});
    }
    table_->setRowTexts(std::move(rows));
    showContent();
}

}  // namespace zenmark
