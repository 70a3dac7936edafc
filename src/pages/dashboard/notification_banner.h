#pragma once

#include "config/theme/motion.h"

#include "core/banner_record.h"

#include <QWidget>

#include <vector>

class QTimer;
class QVariantAnimation;

namespace zenmark {

class ImageButton;

// The turning strip of banners: one banner at a time, turning over every 5 s (sliding to the
// next over 500 ms, jumping from the last back to the first), with dots when there are two
// or more. The user may swipe (drag) or use the arrow keys too. Keeps the list it was given.
class NotificationBanners : public QWidget {
    Q_OBJECT
  public:
    explicit NotificationBanners(std::vector<BannerRecord> bannerList, QWidget* parent = nullptr);

    int bannerCount() const { return int(buttons_.size()); }
    // The page position: whole numbers rest on a banner, fractions are between two.
    double position() const { return position_; }
    int currentPage() const;
    bool showsDots() const { return buttons_.size() >= 2; }
    bool isTurning() const;
    // One turn of the timer, as if 5 s had passed.
    void turnOver();
    void goToPage(int page, bool animated);
    const std::vector<ImageButton*>& buttons() const { return buttons_; }

    static constexpr int turnIntervalMs = 5000;
    static constexpr int slideMs = Motion::pageSlideMs;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setPosition(double position);
    void layoutButtons();
    QRectF bannerRect(int index) const;

    std::vector<BannerRecord> banners_;
    std::vector<ImageButton*> buttons_;
    double position_ = 0;
    QTimer* timer_;
    QVariantAnimation* slide_;
    QPoint pressAt_;
    bool dragging_ = false;
};

}  // namespace zenmark
