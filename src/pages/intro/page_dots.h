#pragma once

#include <QWidget>

class QVariantAnimation;

namespace zenmark {

// One dot per page, 10 × 10 and 8 apart; the current one is green and jumps (twice its size,
// 20 up) as it moves to its new place.
class PageDots : public QWidget {
    Q_OBJECT
  public:
    explicit PageDots(int count, QWidget* parent = nullptr);

    void setCurrent(int index);
    int current() const { return current_; }
    QSize sizeHint() const override;

    static constexpr int dotSize = 10;
    static constexpr int gap = 8;
    static constexpr int jumpHeight = 20;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double dotX(double index) const;

    int count_;
    int current_ = 0;
    int from_ = 0;
    QVariantAnimation* jump_;
};

}  // namespace zenmark
