#pragma once

#include "core/json.h"
#include "core/ranking_answers.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zenmark {

// Readers for the analytics answers, checked whole like the ranking readers.

// semesterranking_*: one row per semester.
struct SemesterRow {
    QString label;
    QString failCount;
    QString failPercentageText;
    double failPercentage = 0;
};

struct SemesterAnswer {
    std::vector<SemesterRow> rows;
    long long batchStudentCount = 0;  // "total_students" of the first row
    bool hasPasses = true;            // the first row's pass figures are not 0

    QStringList labels() const;
    std::vector<double> failPercentages() const;
};

Result<SemesterAnswer> readSemesterAnswer(const Json& answer);

// subjectanalytics_*: one stats map per subject.
struct BarRow {
    QString name;
    double percentage = 0;
    long long count = 0;
};

struct SubjectStats {
    QString name;
    std::optional<double> failPercentage;
    std::optional<long long> totalAppeared;
    Json summary = Json::object();  // the six figures the pass/fail pie reads
    // "S", "A", … "Ab", "unk" and their shares; nullopt when a share is no number.
    std::optional<std::vector<std::pair<QString, double>>> gradeShares;
    bool hasGradeDistribution = false;                  // "gpa_distribution" present and not empty
    std::optional<std::vector<BarRow>> collegeRanking;  // nullopt when absent
    std::optional<std::vector<BarRow>> departmentRanking;  // nullopt when absent
    std::optional<std::vector<Json>> students;             // nullopt when absent
};

struct SubjectAnswer {
    std::vector<SubjectStats> subjects;

    QStringList names() const;
    const SubjectStats* find(const QString& name) const;
};

// `needsRankingFigures`: a department is chosen, so every subject must carry a real
// "fail_percentage" and an integer "total_appeared" for the subject ranking.
Result<SubjectAnswer> readSubjectAnswer(const Json& answer, bool needsRankingFigures);

// studentbody_*: the gender make-up of a batch; the male share is clamped to 0 … 100.
struct StudentBodyAnswer {
    long long maleCount = 0;
    long long femaleCount = 0;
    long long totalStudents = 0;
    double malePercent = 0;
};

Result<StudentBodyAnswer> readStudentBodyAnswer(const Json& answer);

}  // namespace zenmark
