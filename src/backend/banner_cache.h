#pragma once

#include "core/banner_record.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace zenmark {

// The home page's banners, fetched once and kept for a day for the whole program. The age
// is measured on a monotonic clock, so a wall clock set back cannot keep a stale list.
class BannerCache {
  public:
    using Banners = std::vector<BannerRecord>;
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    static BannerCache& instance();

    // The cached list while it is younger than 24 whole hours; otherwise asks
    // get_active_banners. Never fails: a null list, a failed call or an odd answer gives an
    // empty list (the last two with a console line) and leaves the cache as it was. `done`
    // runs only while `context` lives; the cache is updated either way.
    void fetchBanners(QObject* context, std::function<void(Banners)> done);

    bool hasCachedList() const { return banners_.has_value(); }

    // For tests: a clock of their own, and a cache as new.
    void setClockForTesting(Clock clock);
    void resetForTesting();

    static constexpr qint64 maxAgeHours = 24;

  private:
    BannerCache();
    qint64 now() const;

    Clock clock_;
    std::optional<Banners> banners_;
    qint64 fetchedAtMs_ = 0;
};

}  // namespace zenmark
