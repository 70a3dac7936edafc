#include "pages/analytics/semester_analytics.h"

#include "config/theme/theme.h"
#include "widgets/ranking/chart_slot.h"
#include "widgets/ranking/paged_table_slot.h"
#include "widgets/ranking/selection_header.h"

#include <QVBoxLayout>

#include <memory>

namespace zenmark {

SemesterAnalytics::SemesterAnalytics(const QString& hallTicketNumber, QWidget* parent)
    : FilteredPage({"SemesterAnalytics",
                    tr("Semester Analytics"),
                    hallTicketNumber,
                    {"College", "Department", "Pass/Failed"},
                    {},
                    150},
                   parent) {
    showLoading();
    QWidget* column = header()->parentWidget();
    chart_ = new ChartSlot(420, column);
    content()->addWidget(chart_);
    const QColor white = color(Palette::white);
    const QColor ink = color(Palette::textPrimary);
    table_ = new PagedTableSlot(tr("Semester Performance"), white,
                                {{"Semester", "Semester", white, ink, 1.0},
                                 {"Fail Count", "Failed Students Count", white, ink, 1.0},
                                 {"Fail %", "Fail Percentage", white, ink, 1.0}},
                                300, column);
    // A fixed arrow: the rows keep the server's order and cannot be sorted.
    table_->setSortIndicator(2, false);
    table_->setFixedHeight(500);
    content()->addWidget(table_);
    content()->addStretch();
}

void SemesterAnalytics::fetchData() {
    const FilterSelection requested = selection_;
    fetch(QueryFamily::SemesterRanking, requested,
          [this, requested](const Json& json) { handleAnswer(requested, json); });
}

void SemesterAnalytics::handleAnswer(const FilterSelection& requested, const Json& json) {
    auto answer = readSemesterAnswer(json);
    if (answer.ok()) apply(requested, std::move(answer.value()));
}

void SemesterAnalytics::onFilterApplied(const FilterSelection& selection) {
    selection_ = selection;
    fetchData();
}

void SemesterAnalytics::apply(const FilterSelection& selection, SemesterAnswer answer) {
    answer_ = std::move(answer);
    if (answer_->rows.empty()) return showEmpty();
    header()->setContent(
        selection.value(FilterKey::college),
        {{QStringLiteral("Batch : "), batchText(selection.value(FilterKey::year))},
         {QStringLiteral("Total : "), QString::number(answer_->batchStudentCount)},
         {QStringLiteral("Department : "), selection.value(FilterKey::department)}});
    chart_->setVisible(answer_->hasPasses);
    table_->setVisible(answer_->hasPasses);
    chart_->setData({tr("Semester Performance"), answer_->labels(), answer_->failPercentages(),
                     color(Palette::alertRed), tr("Semesters"), tr("Fail Percentage"),
                     std::vector<long long>(answer_->rows.size(), answer_->batchStudentCount),
                     70.0});
    const auto rows = std::make_shared<std::vector<SemesterRow>>(answer_->rows);
    table_->setRows(int(rows->size()), [rows](int i) {
        const SemesterRow& row = (*rows)[size_t(i)];
        return QStringList{row.label, row.failCount, row.failPercentageText};
    });
    table_->setSortIndicator(2, false);
    showContent();
}

}  // namespace zenmark
