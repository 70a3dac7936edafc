#pragma once

#include <QWidget>

namespace zenmark {

// The last introduction page: a table of what students and other users get, on a rounded
// `surface` card, all five rows on one page.
class FeaturesTable : public QWidget {
    Q_OBJECT
  public:
    explicit FeaturesTable(QWidget* parent = nullptr);
};

}  // namespace zenmark
