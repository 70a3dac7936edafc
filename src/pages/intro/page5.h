#pragma once

#include <QWidget>

namespace zenmark {

// Introduction: rankings and analytics.
class Page5 : public QWidget {
    Q_OBJECT
  public:
    explicit Page5(QWidget* parent = nullptr);
};

}  // namespace zenmark
