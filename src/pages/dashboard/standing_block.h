#pragma once

#include "core/student_record.h"

#include <QColor>
#include <QWidget>

namespace zenmark {

// One rank tile: the label and the rank in the tile's colour, and "Out of " and the total;
// under them, when both are whole numbers, where the rank stands in its scope ("Top 3%").
class RankTile : public QWidget {
    Q_OBJECT
  public:
    RankTile(QColor tileColor, const StandingTile& tile, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {120, 100}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A student's ranks in four scopes: a "College" row (department within the college, the
// college) and a "Valmora University" row (the department across colleges, "VU").
class StandingBlock : public QWidget {
    Q_OBJECT
  public:
    explicit StandingBlock(const Standing& standing, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zenmark
