#pragma once

#include "widgets/shimmer.h"

namespace zenmark {

// Stands in for one drop-down field while its choices load.
class DropDownShimmer : public ShimmerBox {
    Q_OBJECT
  public:
    explicit DropDownShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    static constexpr int sideInset = 30;
    static constexpr int barHeight = 40;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zenmark
