#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace zenmark {

// A turning arc that says a list is on its way; it turns only while it is shown.
class CircularProgress : public QWidget {
    Q_OBJECT
  public:
    explicit CircularProgress(QColor arcColor, QWidget* parent = nullptr);

    void setArcColor(QColor arcColor);
    QColor arcColor() const { return arcColor_; }
    QSize sizeHint() const override { return {side, side}; }

    static constexpr int side = 40;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QColor arcColor_;
    QVariantAnimation* spin_;
};

}  // namespace zenmark
