#pragma once

#include <QWidget>

namespace zenmark {

// Introduction: the GPA calculators.
class Page3 : public QWidget {
    Q_OBJECT
  public:
    explicit Page3(QWidget* parent = nullptr);
};

}  // namespace zenmark
