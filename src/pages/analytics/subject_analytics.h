#pragma once

#include "core/analytics_answers.h"
#include "pages/rankings/filtered_page.h"
#include "widgets/ranking/student_table.h"

#include <QPointer>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace zenmark {

class ChartSlot;
class PieChartSample3;
class CustomDropdownButton;
class SwitchButton;
class TextController;

// "Subject Analytics": for one semester of a batch, the subjects by fail percentage (when a
// department is chosen) and, for a picked subject, its pass/fail share, its grades and
// either the colleges and departments or the students who took it.
class SubjectAnalytics : public FilteredPage {
    Q_OBJECT
  public:
    explicit SubjectAnalytics(const QString& hallTicketNumber, QWidget* parent = nullptr);

    const SubjectAnswer& answer() const { return answer_; }
    std::optional<QString> selectedSubject() const { return selectedSubject_; }
    CustomDropdownButton* subjectPicker() const { return picker_; }
    ChartSlot* subjectRanking() const { return subjectRanking_; }
    QWidget* passFailCard() const { return passFailCard_; }
    PieChartSample3* passFailChart() const { return passFail_; }
    ChartSlot* gradeChart() const { return grades_; }
    QWidget* groupCard() const { return groupCard_; }
    SwitchButton* groupSwitch() const { return groupSwitch_; }
    ChartSlot* groupChart() const { return groupChart_; }
    StudentTable* studentTable() const { return studentTable_; }
    bool isLoading() const { return loading_; }

    // Picks a subject as the picker does.
    void pickSubject(const QString& name);

  protected:
    void fetchData() override;
    void onTabActivated(int index, bool changed) override;
    void onFilterApplied(const FilterSelection& selection) override;
    void handleAnswer(const FilterSelection& requested, const Json& json) override;

  private:
    void clearSubjects();
    void rebuildView();
    void showGroupChart();

    SubjectAnswer answer_;
    FilterSelection shown_;
    bool allColleges_ = false;
    bool allDepartments_ = false;
    std::optional<QString> selectedSubject_;
    const SubjectStats* picked_ = nullptr;  // points into answer_
    bool collegeView_ = true;
    bool loading_ = true;
    QStringList pickerNames_;

    TextController* pickerText_ = nullptr;
    CustomDropdownButton* picker_ = nullptr;
    ChartSlot* subjectRanking_ = nullptr;
    QWidget* passFailCard_ = nullptr;
    QLabel* subjectTitle_ = nullptr;
    PieChartSample3* passFail_ = nullptr;
    ChartSlot* grades_ = nullptr;
    QWidget* groupCard_ = nullptr;
    SwitchButton* groupSwitch_ = nullptr;
    ChartSlot* groupChart_ = nullptr;
    QVBoxLayout* studentsBox_ = nullptr;
    QPointer<StudentTable> studentTable_;
};

}  // namespace zenmark
