#pragma once

#include <QWidget>

namespace zenmark {

// Introduction: the personalised dashboard.
class Page1 : public QWidget {
    Q_OBJECT
  public:
    explicit Page1(QWidget* parent = nullptr);
};

}  // namespace zenmark
