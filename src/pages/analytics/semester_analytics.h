#pragma once

#include "core/analytics_answers.h"
#include "pages/rankings/filtered_page.h"

#include <optional>

namespace zenmark {

class ChartSlot;
class DataTable;

// "Semester Analytics": how many students of a batch failed in each semester, as a chart
// and a paged table. Opened from the home page's tiles and the banners.
class SemesterAnalytics : public FilteredPage {
    Q_OBJECT
  public:
    explicit SemesterAnalytics(const QString& hallTicketNumber, QWidget* parent = nullptr);

    const std::optional<SemesterAnswer>& answer() const { return answer_; }
    ChartSlot* chart() const { return chart_; }
    DataTable* table() const { return table_; }

  protected:
    void fetchData() override;
    void onTabActivated(int, bool) override {}
    void onFilterApplied(const FilterSelection& selection) override;
    void handleAnswer(const FilterSelection& requested, const Json& json) override;

  private:
    void apply(const FilterSelection& selection, SemesterAnswer answer);

    std::optional<SemesterAnswer> answer_;
    ChartSlot* chart_ = nullptr;
    DataTable* table_ = nullptr;
};

}  // namespace zenmark
