#pragma once

#include "core/banner_record.h"

#include <QWidget>

#include <vector>

namespace zenmark {

class NotificationBanners;

// The home page's banner area: asks the banner cache when built and shows nothing while
// waiting or when there are no banners; otherwise a band 0.35 times the window width high
// holding the turning strip.
class ConditionalNotificationBanners : public QWidget {
    Q_OBJECT
  public:
    explicit ConditionalNotificationBanners(QWidget* parent = nullptr);

    NotificationBanners* strip() const { return strip_; }

  private:
    void showBanners(std::vector<BannerRecord> banners);

    NotificationBanners* strip_ = nullptr;
};

}  // namespace zenmark
