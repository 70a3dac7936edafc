#pragma once

#include "core/json.h"

#include <QWidget>

namespace zenmark {

// The student's CGPA ranks in the four scopes, as the profile shows them.
class SingleStudentRanks : public QWidget {
    Q_OBJECT
  public:
    explicit SingleStudentRanks(const Json& profileData, QWidget* parent = nullptr);
};

}  // namespace zenmark
