#pragma once

#include "app/page.h"
#include "backend/latest_answer.h"
#include "core/json.h"
#include "core/result.h"

#include <QHash>
#include <QPointer>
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
class SingleNumberInput;
class SwipeToRemove;

// Works out one semester's SGPA from the grade points the student types for its subjects.
// Opened from the home page's tiles and the banners with the stored hall ticket number.
class SgpaCalculator : public Page {
    Q_OBJECT
  public:
    explicit SgpaCalculator(const QString& hallTicketNumber, QWidget* parent = nullptr);

    QString hallTicketNumber() const { return hallTicketNumber_; }

    const std::vector<int>& semesters() const { return semesters_; }
    std::optional<QString> semesterNumber() const { return semesterNumber_; }
    const QStringList& subjects() const { return subjects_; }
    const QHash<QString, int>& gradePoints() const { return gradePoints_; }
    double sgpa() const { return sgpa_; }

    CustomDropdownButton* semesterDropdown() const { return dropdown_; }
    SingleNumberInput* gradeInput(const QString& subject) const;
    SwipeToRemove* subjectRow(const QString& subject) const;
    bool isGaugeShown() const;
    GpaGuageChart* gauge() const { return gauge_; }

    // The SGPA of the typed grade points: 0 when it cannot be computed, a failure when the
    // server's credits are not numbers.
    Result<double> calculateSGPA() const;
    // What "Calculate SGPA" does.
    void pressCalculate();

  protected:
    void firstShown() override;

  private:
    void fetchSemesterCount();
    void fetchSemesterSubjects();
    void showSemesters();
    void rebuildSubjectRows();
    QWidget* buildSubjectCard(int position, const QString& subject);
    void confirmRemoval(const QString& subject);
    void deleteSubject(const QString& subject);
    void showGauge();

    QString hallTicketNumber_;
    std::vector<int> semesters_;
    std::optional<QString> semesterNumber_;
    QStringList subjects_;
    std::optional<Json> credits_;
    QHash<QString, int> gradePoints_;
    double sgpa_ = 0;
    LatestAnswer subjectsLatest_;

    QStackedWidget* choice_;
    CustomDropdownButton* dropdown_ = nullptr;
    QWidget* listSection_;
    QVBoxLayout* rows_;
    struct SubjectRow {
        QString subject;
        SwipeToRemove* row;
        QLabel* position;
        SingleNumberInput* input;
    };
    std::vector<SubjectRow> rowWidgets_;
    QScrollArea* scroll_;
    CustomCard* gaugeCard_;
    GpaGuageChart* gauge_ = nullptr;
};

}  // namespace zenmark
