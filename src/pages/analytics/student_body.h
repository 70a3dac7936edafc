#pragma once

#include "core/analytics_answers.h"
#include "pages/rankings/filtered_page.h"
#include "widgets/charts/pie_chart.h"

#include <optional>

namespace zenmark {

// "Demographics": the gender make-up of a batch, optionally narrowed to a college and a
// department. Until the first answer the ring shows its placeholder: 69 % of 100 students.
class StudentBody : public FilteredPage {
    Q_OBJECT
  public:
    explicit StudentBody(const QString& hallTicketNumber, QWidget* parent = nullptr);

    const std::optional<StudentBodyAnswer>& answer() const { return answer_; }
    PieChart* ring() const { return ring_; }
    static GenderPieData placeholderRing();

  protected:
    void fetchData() override;
    void onTabActivated(int, bool) override {}
    void onFilterApplied(const FilterSelection& selection) override;
    void handleAnswer(const FilterSelection& requested, const Json& json) override;

  private:
    void showSelection(const FilterSelection& selection);
    void apply(const FilterSelection& selection, StudentBodyAnswer answer);

    std::optional<StudentBodyAnswer> answer_;
    PieChart* ring_ = nullptr;
};

}  // namespace zenmark
