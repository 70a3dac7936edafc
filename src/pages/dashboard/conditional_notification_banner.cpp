/*
 * Shows the server's banners on the home page once the banner cache delivers them. The widget
 * starts zero high so it takes no room while the fetch is pending. The constructor hands the cache
 * a callback, and showBanners grows the widget and adds the strip only when the list has entries.
 */
#include "pages/dashboard/conditional_notification_banner.h"

#include "backend/banner_cache.h"
#include "config/theme/theme.h"
#include "pages/dashboard/notification_banner.h"

#include <QHBoxLayout>

namespace zenmark {

ConditionalNotificationBanners::ConditionalNotificationBanners(QWidget* parent) : QWidget(parent) {
    setObjectName("ConditionalNotificationBanners");
    setFixedHeight(0);
    BannerCache::instance().fetchBanners(
        this, [this](std::vector<BannerRecord> banners) { showBanners(std::move(banners)); });
}

void ConditionalNotificationBanners::showBanners(std::vector<BannerRecord> banners) {
    // An empty list leaves the height at 0 and adds no strip, so strip() keeps returning null.
    if (banners.empty()) return;
    const double windowWidth = AppTheme::windowWidth;
    // For example, an 800-wide window gives a band 280 high, holding a strip 720 wide.
    setFixedHeight(int(windowWidth * 0.35));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    strip_ = new NotificationBanners(std::move(banners));
    // The strip is 0.9 of the window wide and as high as the band.
    strip_->setFixedSize(int(windowWidth * 0.9), int(windowWidth * 0.35));
    row->addWidget(strip_, 0, Qt::AlignCenter);
}

}  // namespace zenmark
