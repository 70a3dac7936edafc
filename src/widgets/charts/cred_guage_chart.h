// CredGuageChart: the credits a student has earned against the total, as a small 270° arc
// with the number in the middle counting along with a 2-second fill.
//
//     auto* gauge = new CredGuageChart({earned, total, color(Palette::brandGreen)});
//     gauge->setData({...});  // refills from empty only when `creditsEarned` changed
//
// CredGaugeData: `creditsEarned`, `creditsTotal` (a total of 0 or less, or one that is not a
// number, gives an empty arc while the number still counts up to the credits earned) and
// `arcColor`, the colour of the arc and the number. The fill starts when the gauge is first
// shown and pauses while it is hidden.
#pragma once

#include "widgets/accessible_items.h"

#include <QColor>
#include <QWidget>

namespace zenmark {

class ChartAnimation;

struct CredGaugeData {
    double creditsEarned = 0;
    double creditsTotal = 0;
    QColor arcColor;
};

class CredGuageChart : public QWidget, public AccessibleValue {
    Q_OBJECT
  public:
    explicit CredGuageChart(CredGaugeData data = {}, QWidget* parent = nullptr);

    void setData(CredGaugeData data);
    const CredGaugeData& data() const { return data_; }

    double currentSweep() const;
    QString currentNumberText() const;
    bool isAnimating() const;
    void finishAnimation();

    QSize sizeHint() const override { return {140, 110}; }

    double accessibleValue() const override { return data_.creditsEarned; }
    double accessibleMinimum() const override { return 0; }
    double accessibleMaximum() const override { return data_.creditsTotal; }
    QSize minimumSizeHint() const override { return {95, 95}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _initializeAnimation();
    void describe();

    CredGaugeData data_;
    double targetSweep_ = 0;
    double sweepTotal_ = 0;
    ChartAnimation* animController_;
};

}  // namespace zenmark
