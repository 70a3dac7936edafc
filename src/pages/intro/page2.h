#pragma once

#include <QWidget>

namespace zenmark {

// Introduction: the semester results.
class Page2 : public QWidget {
    Q_OBJECT
  public:
    explicit Page2(QWidget* parent = nullptr);
};

}  // namespace zenmark
