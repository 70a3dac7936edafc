#pragma once

#include <QWidget>

namespace zenmark {

// One item of the "who can benefit" timeline: a marker on a line at the left (green with a
// tick when included, red with a cross when not) and the item's text in a box at the right.
class ExclusiveFor : public QWidget {
    Q_OBJECT
  public:
    ExclusiveFor(bool isFirst, bool included, bool isLast, QWidget* content,
                 QWidget* parent = nullptr);

    bool isIncluded() const { return included_; }
    QWidget* content() const { return content_; }

    static constexpr int itemHeight = 200;
    static constexpr int markerWidth = 40;
    static constexpr int markerHeight = 20;
    static constexpr int lineWidth = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool isFirst_;
    bool included_;
    bool isLast_;
    QWidget* content_;
};

}  // namespace zenmark
