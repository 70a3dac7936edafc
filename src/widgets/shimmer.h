#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QWidget>

#include <vector>

class QPainter;
class QPainterPath;
class QVariantAnimation;

namespace zenmark {

// One clock for every shimmer on screen: a phase from 0 to 1 that repeats every 1.5 s. It
// runs only while some shimmer is visible, so that an idle app does not wake up for it.
class ShimmerClock : public QObject {
    Q_OBJECT
  public:
    static ShimmerClock& instance();
    double phase() const;
    bool isRunning() const;

    // A shimmer that appears holds the clock; the last one to go stops it.
    void hold();
    void release();

  signals:
    void ticked();

  private:
    ShimmerClock();
    QVariantAnimation* animation_;
    int holders_ = 0;
};

// The shimmer's brush: a band of `highlight` crossing `base` from left to right over
// `area` as the phase goes from 0 to 1.
QBrush shimmerBrush(const QRectF& area, QColor base, QColor highlight, double phase);

// One shimmering shape of a placeholder.
struct ShimmerShape {
    QRectF rect;
    double radius;
    QColor base;
    QColor highlight;
};

// A solid, non-shimmering panel behind shimmering shapes (cards, chips).
struct ShimmerPanel {
    QRectF rect;
    double radius;
    QColor fill;
    double elevation = 0;
    QColor outline = Qt::transparent;
};

// A placeholder made of panels and shimmering shapes, painted in that order.
class ShimmerBox : public QWidget {
    Q_OBJECT
  public:
    explicit ShimmerBox(QWidget* parent = nullptr);
    ~ShimmerBox() override;

    void setShapes(std::vector<ShimmerPanel> panels, std::vector<ShimmerShape> shapes);
    const std::vector<ShimmerShape>& shapes() const { return shapes_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    std::vector<ShimmerPanel> panels_;
    std::vector<ShimmerShape> shapes_;
    void startTicking();
    void stopTicking();

    QMetaObject::Connection tick_;
};

}  // namespace zenmark
