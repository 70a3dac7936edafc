#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zenmark {

// Readers that turn a ranking answer into plain values, checked whole: a reader either
// returns everything the page shows or fails, so a bad answer never half-updates a page.

// A number, or a text that reads as one ("87.5"); nullopt otherwise.
std::optional<double> readReal(const Json& value);
// A cell's text: texts as they are, numbers as the server wrote them, "" for a missing key
// or null.
QString cellText(const Json& row, const char* key);
// True when the value is the number 0 (a text "0" is not).
bool isNumberZero(const Json& value);

// One row of the college or department ranking.
struct RankingRow {
    QString name;
    QString totalStudents;
    QString passCount;
    QString passPercentageText;
    double passPercentage = 0;
    bool noPasses = false;  // "pass_count" or "pass_percentage" is the number 0
};

struct RankingAnswer {
    std::vector<RankingRow> rows;

    // The chart and table show while some row has passes; a batch with no passes at all
    // shows only the header.
    bool hasPasses() const;
    QStringList names() const;
    std::vector<double> passPercentages() const;
};

// collegeranking_* (nameKey "college") and departmentranking_* (nameKey "department").
Result<RankingAnswer> readRankingAnswer(const Json& answer, const char* nameKey);

// The answer of the studentranking family.
struct Distribution {
    QStringList labels;
    std::vector<double> percentages;
    bool isEmpty() const { return labels.isEmpty(); }
};

struct StudentRankingAnswer {
    std::vector<Json> students;  // each an object, in the server's order
    Json stats = Json::object();
    std::optional<long long> passCount;
    std::optional<long long> failCount;
    std::optional<double> passPercentage;
    Distribution gpa;         // empty when the answer carries none
    Distribution backlogs;    // empty when the answer carries none
    bool carriesGpa = false;  // the answer had a "gpa_distribution" beside its backlog map

    // The pass/fail pie is left out when nobody passed ("pass_percentage" is the number 0).
    bool showsPie() const;
    // The distribution card needs a distribution and the counts its tooltips read.
    bool showsDistribution() const;
    // No students listed and nobody counted as passed or failed.
    bool isEmpty() const;
    // An answer with a backlog map but without a GPA map keeps the GPA view of the answer
    // shown before it (all zeros when there was none).
    void keepGpaViewOf(const StudentRankingAnswer& previous);
};

Result<StudentRankingAnswer> readStudentRankingAnswer(const Json& answer);

// The two views of the distribution card, read from their maps. The backlog view has six
// categories ("1" … "5", "5+") or, in the long form, eleven ("1" … "10", "10+").
Distribution readGpaDistribution(const Json& map);
Distribution readBacklogsDistribution(const Json& map);

}  // namespace zenmark
