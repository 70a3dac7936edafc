#pragma once

#include "config/theme/motion.h"

#include <QWidget>

#include <array>
#include <functional>

class QVariantAnimation;

namespace zenmark {

class Pressable;

// The student main screen's bottom bar: profile (0), results (1) and home (2), laid out
// right to left, so that it reads home, results, profile. Picking an item slides the
// highlight to it over 400 ms, cross-fades its icon to the selected one and reports the
// index.
class AppBNB : public QWidget {
    Q_OBJECT
  public:
    explicit AppBNB(std::function<void(int)> onPageChanged, QWidget* parent = nullptr);

    int selectedIndex() const { return selected_; }
    Pressable* item(int index) const { return items_[size_t(index)]; }
    // The highlight's position as an item index (fractions while it moves).
    double highlightPosition() const { return highlight_; }
    void select(int index);

    static constexpr int barHeight = 70;
    static constexpr int slideMs = Motion::tabSlideMs;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRectF itemRect(double index) const;

    std::function<void(int)> onPageChanged_;
    std::array<Pressable*, 3> items_{};
    int selected_ = 0;
    double highlight_ = 0;
    QVariantAnimation* slide_;
};

}  // namespace zenmark
