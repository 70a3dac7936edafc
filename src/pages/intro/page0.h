#pragma once

#include <QWidget>

namespace zenmark {

// The first introduction page: the bolt, the name and what the app does.
class Page0 : public QWidget {
    Q_OBJECT
  public:
    explicit Page0(QWidget* parent = nullptr);
};

}  // namespace zenmark
