// PieChart: the male and female shares of a student body as an animated ring (blue male arc
// from three o'clock clockwise over a pink circle), the gender icon inside it and three
// legend rows of counts and shares at the lower left.
//
//     auto* ring = new PieChart({69.14, 810, 560, 250});
//     ring->setData({...});  // the ring regrows from nothing only when malePercent changed
//
// GenderPieData: `malePercent` (0 … 100; the female share is 100 − malePercent; a value
// outside is held within 0 … 100 and NaN counts as 0), `studentCount`, `maleStudents`,
// `femaleStudents`, and the presentation, whose defaults are the student body page's.
// The component is 310 × 360 at its natural size (ring area 300 × 300 inset 40 left, 20 top).
#pragma once

#include "config/theme/theme.h"
#include "widgets/accessible_items.h"

#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace zenmark {

class ChartAnimation;

struct GenderPieData {
    double malePercent = 0;
    long long studentCount = 0;
    long long maleStudents = 0;
    long long femaleStudents = 0;

    QColor maleColor = color(Palette::infoBlue);
    QColor femaleColor = color(Palette::accentPink);
    QColor totalColor = color(Palette::accentAmber);
    QString totalLabel = QStringLiteral("Total Students      :");
    QString maleLabel = QStringLiteral("Male Students       :");
    QString femaleLabel = QStringLiteral("Female Students   :");
    QString iconPath = QStringLiteral(":/assets/icons/Gender.svg");
    QPointF iconPosition{70, 60};
};

class PieChart : public QWidget, public AccessibleParts {
    Q_OBJECT
  public:
    explicit PieChart(GenderPieData data = {}, QWidget* parent = nullptr);

    void setData(GenderPieData data);
    const GenderPieData& data() const { return data_; }

    // The three legend rows as "label value" texts (values as drawn).
    QStringList legendTexts() const;
    double currentSweep() const;
    bool isAnimating() const;
    void finishAnimation();

    QSize sizeHint() const override { return {310, 360}; }
    // The legend's rows: the total, then the male and female counts with their shares.
    std::vector<AccessibleItem> accessibleParts() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _setupAnimation();
    struct LegendRow {
        QColor color;
        QString label;
        QString value;
    };
    std::vector<LegendRow> legendRows() const;
    QStringList spokenLegend() const;

    GenderPieData data_;
    double targetSweep_ = 0;
    ChartAnimation* animController_;
};

}  // namespace zenmark
