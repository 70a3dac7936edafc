#pragma once

#include "config/theme/theme.h"

#include <QPainter>
#include <QWidget>

namespace zenmark {

// A flat `surface` card with rounded corners, without the dashboard panels' shadow: the
// introduction's and the sign-in forms' cards, and the developers' avatar discs.
class RoundedSurface : public QWidget {
  public:
    explicit RoundedSurface(double radius, QWidget* parent = nullptr)
        : QWidget(parent), radius_(radius) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::surface));
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }

  private:
    double radius_;
};

}  // namespace zenmark
