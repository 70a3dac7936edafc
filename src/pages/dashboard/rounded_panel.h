#pragma once

#include "widgets/pressable.h"

#include <QColor>
#include <QWidget>

namespace zenmark {

// The look of a dashboard card: fill, corner radius and elevation shadow.
struct PanelLook {
    QColor fill;
    double radius = 10;
    double elevation = 10;
};

// A rounded card that holds whatever layout is set on it; the margins of that layout are
// the card's inner margins.
class RoundedPanel : public QWidget {
    Q_OBJECT
  public:
    explicit RoundedPanel(PanelLook look, QWidget* parent = nullptr);
    QColor fill() const { return look_.fill; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PanelLook look_;
};

// The same card as a button: it lightens on hover and focus and runs its action on a press
// or with Enter / Space.
class PressablePanel : public Pressable {
    Q_OBJECT
  public:
    explicit PressablePanel(PanelLook look, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    PanelLook look_;
};

void paintPanel(QPainter& painter, const QRectF& box, const PanelLook& look, bool highlighted);

}  // namespace zenmark
