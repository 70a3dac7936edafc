// GpaGuageChart: a grade point average on the scale 5 (empty arc) to 10 (full 270° arc), with
// the number in the middle counting along with a 2-second fill.
//
//     auto* gauge = new GpaGuageChart({8.57, "SGPA"});
//     gauge->setData({newValue, "SGPA"});  // refills from empty only when the value changed
//
// GpaGaugeData: `gpaValue` (values outside 5 … 10 are drawn, not clamped; NaN shows an empty
// arc and "--") and `gaugeLabel`, the caption under the number. The fill starts when the
// gauge is first shown and pauses while it is hidden.
#pragma once

#include "widgets/accessible_items.h"

#include <QWidget>

namespace zenmark {

class ChartAnimation;

struct GpaGaugeData {
    double gpaValue = 5;
    QString gaugeLabel;
};

class GpaGuageChart : public QWidget, public AccessibleValue {
    Q_OBJECT
  public:
    explicit GpaGuageChart(GpaGaugeData data = {}, QWidget* parent = nullptr);

    void setData(GpaGaugeData data);
    const GpaGaugeData& data() const { return data_; }

    // The arc's sweep and the number shown at this moment of the fill.
    double currentSweep() const;
    QString currentNumberText() const;
    bool isAnimating() const;
    // Ends the fill at once (pictures and tests).
    void finishAnimation();

    QSize sizeHint() const override { return {330, 250}; }

    double accessibleValue() const override { return data_.gpaValue; }
    double accessibleMinimum() const override { return 5; }
    double accessibleMaximum() const override { return 10; }
    QSize minimumSizeHint() const override { return {220, 220}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _initializeAnimation();
    void describe();

    GpaGaugeData data_;
    double targetSweep_ = 0;
    ChartAnimation* animController_;
};

}  // namespace zenmark
