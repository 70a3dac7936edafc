#pragma once

#include "app/page.h"
#include "core/json.h"

namespace zenmark {

// One semester of a student: the SGPA ranks of that semester (when the entry has them) and
// a card per subject with its grade.
class Semesters : public Page {
    Q_OBJECT
  public:
    // `recordInfo` is the student record without "semester_data": its department, college
    // and counts fill the standing block.
    Semesters(const Json& semesterEntry, const Json& recordInfo, QWidget* parent = nullptr);
};

}  // namespace zenmark
