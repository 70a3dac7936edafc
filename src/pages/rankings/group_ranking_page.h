#pragma once

#include "core/ranking_answers.h"
#include "pages/rankings/filtered_page.h"

#include <optional>

class QLabel;

namespace zenmark {

class ChartSlot;
class DataTable;

// The college and the department rankings: one row per college (or department) of a batch,
// overall or for one semester, as a pass-percentage chart and a paged table.
class GroupRankingPage : public FilteredPage {
    Q_OBJECT
  public:
    ChartSlot* chart() const { return chart_; }
    DataTable* table() const { return table_; }
    const std::optional<RankingAnswer>& answer() const { return answer_; }

  protected:
    enum class Group { Colleges, Departments };
    GroupRankingPage(Group group, const char* className, const QString& title,
                     const QString& hallTicketNumber, QWidget* parent);

    void fetchData() override;
    void onTabActivated(int index, bool changed) override;
    void onFilterApplied(const FilterSelection& selection) override;
    void handleAnswer(const FilterSelection& requested, const Json& json) override;

  private:
    void apply(const FilterSelection& selection, RankingAnswer answer);

    Group group_;
    std::optional<RankingAnswer> answer_;
    QLabel* chartHeading_ = nullptr;
    ChartSlot* chart_ = nullptr;
    DataTable* table_ = nullptr;
};

}  // namespace zenmark
