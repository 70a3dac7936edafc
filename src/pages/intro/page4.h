#pragma once

#include <QWidget>

namespace zenmark {

// Introduction: the search for a student's results.
class Page4 : public QWidget {
    Q_OBJECT
  public:
    explicit Page4(QWidget* parent = nullptr);
};

}  // namespace zenmark
