#pragma once

#include "widgets/shimmer.h"

namespace zenmark {

// Stands in for the student pages while the student record loads: a sketch of the page's
// header block and its first stats card.
class LoadingShimmer : public ShimmerBox {
    Q_OBJECT
  public:
    explicit LoadingShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutShapes();
};

}  // namespace zenmark
