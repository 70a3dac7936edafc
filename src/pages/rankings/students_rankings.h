#pragma once

#include "core/ranking_answers.h"
#include "pages/rankings/filtered_page.h"
#include "widgets/ranking/student_table.h"

#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace zenmark {

class ChartSlot;
class CircularProgress;
class PieChartSample2;
class SwitchButton;

// "Student Ranking": the students of a batch, narrowed by college and department, overall
// or for one semester. Above the list: the pass/fail share and the GPA or backlog
// distribution. The list card switches between passed and failed students on its own.
class StudentRanking : public FilteredPage {
    Q_OBJECT
  public:
    explicit StudentRanking(const QString& hallTicketNumber, QWidget* parent = nullptr);

    const StudentRankingAnswer& answer() const { return answer_; }
    PieChartSample2* pie() const { return pie_; }
    QWidget* distributionCard() const { return distributionCard_; }
    ChartSlot* distributionChart() const { return distributionChart_; }
    SwitchButton* distributionSwitch() const { return distributionSwitch_; }
    SwitchButton* passFailSwitch() const { return passFailSwitch_; }
    StudentTable* studentTable() const { return studentTable_; }
    bool showsFailed() const { return showFailed_; }
    bool cardIsLoading() const { return cardLoading_; }
    CircularProgress* cardProgress() const { return cardProgress_; }

  protected:
    void fetchData() override;
    void onTabActivated(int index, bool changed) override;
    void onFilterApplied(const FilterSelection& selection) override;
    void handleAnswer(const FilterSelection& requested, const Json& json) override;

  private:
    void applyPage(const FilterSelection& selection, StudentRankingAnswer answer);
    void rebuildView();
    void keepLastView();
    void showDistribution();
    void togglePassFail();
    void fetchCard();
    // `stats` are the counts of the same answer: they say whether the list is its whole
    // scope, so that the ranks can say where they stand in it.
    void showStudents(std::vector<Json> students, const Json& stats);
    void keepPreviousList();

    StudentRankingAnswer answer_;
    FilterSelection shown_;  // the selection of the answer on screen
    bool showGpa_ = true;
    bool showFailed_ = false;
    bool cardLoading_ = false;
    LatestAnswer cardLatest_;

    QLabel* pieHeading_ = nullptr;
    QWidget* pieCard_ = nullptr;
    PieChartSample2* pie_ = nullptr;
    QWidget* distributionCard_ = nullptr;
    SwitchButton* distributionSwitch_ = nullptr;
    ChartSlot* distributionChart_ = nullptr;
    SwitchButton* passFailSwitch_ = nullptr;
    QVBoxLayout* tableBox_ = nullptr;
    CircularProgress* cardProgress_ = nullptr;
    QPointer<StudentTable> studentTable_;
};

}  // namespace zenmark
