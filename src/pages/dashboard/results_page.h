#pragma once

#include "core/json.h"

#include <QWidget>

namespace zenmark {

// The student's results: the details header and one summary card per semester. The second
// page of the student main screen.
class ResultsPage : public QWidget {
    Q_OBJECT
  public:
    ResultsPage(const Json& resultsData, const QString& avatarUrl, QWidget* parent = nullptr);
};

}  // namespace zenmark
