#pragma once

#include <QColor>
#include <QWidget>

namespace zenmark {

// The box that holds a timeline item's text: corner radius 8, 25 of outer and 20 of inner
// margin, filled with `color`.
class IdealUsersOfApp : public QWidget {
    Q_OBJECT
  public:
    IdealUsersOfApp(QColor color, QWidget* content, QWidget* parent = nullptr);

    QColor boxColor() const { return color_; }
    static constexpr int outerMargin = 25;
    static constexpr int innerMargin = 20;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
};

}  // namespace zenmark
