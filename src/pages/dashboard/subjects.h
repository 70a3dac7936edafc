#pragma once

#include "app/page.h"
#include "core/json.h"

#include <array>
#include <optional>

namespace zenmark {

// One subject of a student's semester: its name, credits and code, how all students fared
// in it (pass/fail pie) and, when known, the distribution of its grades.
class Subjects : public Page {
    Q_OBJECT
  public:
    Subjects(const Json& stats, const QString& subjectName, const QString& subcode,
             const QString& credits, QWidget* parent = nullptr);

    // Grade label to percentage, in the order S, A, B, C, D, E, F, Ab, unk; nothing when
    // the statistics hold no grade distribution.
    const std::optional<std::array<double, 9>>& gradeMap() const { return gradeMap_; }

  private:
    std::optional<std::array<double, 9>> gradeMap_;
};

}  // namespace zenmark
