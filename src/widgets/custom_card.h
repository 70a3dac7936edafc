#pragma once

#include "config/theme/theme.h"

#include <QWidget>

namespace zenmark {

// A rounded card across the full width (radius 20, a soft elevation shadow, 5 above and
// below) that holds one child, with 20 of inner margin when padded. The child is clipped to
// the card's shape.
class CustomCard : public QWidget {
    Q_OBJECT
  public:
    CustomCard(QWidget* child, bool padded, QColor color = zenmark::color(Palette::surface),
               QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    QColor cardColor() const { return color_; }

    static constexpr int outerMargin = 5;
    static constexpr int padding = 20;
    static constexpr double radius = 20;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRectF cardRect() const;

    QWidget* child_;
    bool padded_;
    QColor color_;
};

// Paints a soft drop shadow for a rounded box: a higher `elevation` spreads it wider, so a
// raised card stands off the dark page without an outline.
void paintElevationShadow(QPainter& painter, const QRectF& box, double radius, double elevation,
                          QColor shadow = QColor(0, 0, 0));

}  // namespace zenmark
