#pragma once

#include "app/page.h"
#include "backend/latest_answer.h"
#include "core/json.h"

#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zenmark {

class CustomCard;
class CustomDropdownButton;
class GpaGuageChart;
class LineChartSample2;
class OutlinedTextField;
class SingleDecimalNumberInput;
class SwipeToRemove;

// Works out the CGPA from the SGPA of each completed semester, weighted by its credits.
// Opened from the home page's tiles and the banners with the stored hall ticket number.
class CgpaCalculator : public Page {
    Q_OBJECT
  public:
    explicit CgpaCalculator(const QString& hallTicketNumber, QWidget* parent = nullptr);

    QString hallTicketNumber() const { return hallTicketNumber_; }

    const std::vector<int>& semesters() const { return semesters_; }
    std::optional<QString> semestersDone() const { return semestersDone_; }
    const QStringList& semesterKeys() const { return semesterKeys_; }
    const std::optional<Json>& credits() const { return credits_; }
    const std::optional<Json>& sgpas() const { return sgpas_; }
    double cgpa() const { return cgpa_; }

    CustomDropdownButton* semesterDropdown() const { return dropdown_; }
    // Shown to a lateral-entry student only.
    QLabel* lateralNote() const { return lateralNote_; }
    SingleDecimalNumberInput* sgpaInput(const QString& key) const;
    SwipeToRemove* semesterRow(const QString& key) const;
    bool isResultShown() const;
    GpaGuageChart* gauge() const { return gauge_; }
    LineChartSample2* trendChart() const { return chart_; }
    // The target planner below the result.
    OutlinedTextField* targetField() const { return targetField_; }
    QLabel* targetAnswer() const { return targetAnswer_; }
    QLabel* targetNote() const { return targetNote_; }

    // The CGPA of the typed SGPAs: 0 when it cannot be computed.
    double calculateCGPA() const;
    // What "Calculate CGPA" does.
    void pressCalculate();

  protected:
    void firstShown() override;

  private:
    void fetchSemesterCount();
    void fetchSemesterCredits();
    void showSemesters();
    void chooseSemestersDone(const QString& value);
    void clearRows();
    void buildSemesterCard(const QString& key);
    void confirmRemoval(const QString& key);
    void removeSemester(const QString& key);
    void showResult();
    QWidget* buildTargetCard();
    void updateTargetPlan();
    void fetchCourseCredits();

    QString hallTicketNumber_;
    std::vector<int> semesters_;
    std::optional<QString> semestersDone_;
    QStringList semesterKeys_;
    std::optional<Json> credits_;
    std::optional<Json> sgpas_;
    double cgpa_ = 0;
    LatestAnswer creditsLatest_;

    QScrollArea* scroll_;
    QStackedWidget* choice_;
    QLabel* lateralNote_ = nullptr;
    CustomDropdownButton* dropdown_ = nullptr;
    QWidget* listSection_;
    QVBoxLayout* rows_;
    struct SemesterRow {
        QString key;
        SwipeToRemove* row;
        SingleDecimalNumberInput* input;
    };
    std::vector<SemesterRow> rowWidgets_;
    CustomCard* gaugeCard_;
    GpaGuageChart* gauge_;
    CustomCard* targetCard_ = nullptr;
    OutlinedTextField* targetField_ = nullptr;
    QLabel* targetAnswer_ = nullptr;
    QLabel* targetNote_ = nullptr;
    // fetch_sem_credits for all eight semesters, asked once when a target is first typed.
    std::optional<Json> courseCredits_;
    bool courseCreditsRequested_ = false;
    CustomCard* chartCard_;
    QWidget* chartHost_;
    LineChartSample2* chart_ = nullptr;
};

}  // namespace zenmark
