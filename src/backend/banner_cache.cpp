/*
 * Serves the home page's banner list from one program-wide cache, asking get_active_banners again
 * once the stored list is maxAgeHours old on a monotonic clock. fetchBanners wraps `done` with the
 * context guard. A fresh cache is answered through a queued call. Otherwise the RPC's answer is
 * checked, parsed, and stored with its fetch time only when parsing yields a list. Tests swap the
 * clock with setClockForTesting and clear the list and its time with resetForTesting.
 */
#include "backend/banner_cache.h"

#include <QVariant>

#include "backend/context_guard.h"
#include "backend/rpc_calls.h"
#include "core/call_conventions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zenmark {

namespace {

// Milliseconds since the first call, because the static timer starts on first use.
qint64 monotonicMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

}  // namespace

BannerCache::BannerCache() : clock_(monotonicMs) {}

BannerCache& BannerCache::instance() {
    static BannerCache cache;
    return cache;
}

qint64 BannerCache::now() const {
    return clock_ ? clock_() : monotonicMs();
}

void BannerCache::setClockForTesting(Clock clock) {
    // A null clock restores the monotonic one, so now() never calls an empty function.
    clock_ = clock ? std::move(clock) : Clock(monotonicMs);
}

void BannerCache::resetForTesting() {
    banners_.reset();
    fetchedAtMs_ = 0;
}

void BannerCache::fetchBanners(QObject* context, std::function<void(Banners)> done) {
    auto reply = guarded<Banners>(context, std::move(done));
    if (banners_) {
        // Integer division truncates: 86,399,999 ms elapsed gives 23 hours, still fresh;
        // 86,400,000 gives 24 and a refetch.
        const qint64 elapsedHours = (now() - fetchedAtMs_) / (3600 * 1000);
        if (elapsedHours < maxAgeHours) {
            // Answer on the event loop, as a fetch would.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [reply, banners = *banners_] { reply(banners); },
                Qt::QueuedConnection);
            return;
        }
    }
    // The cache outlives the page that asked, so the call itself is not guarded.
    calls::getActiveBanners(nullptr, [this, reply](const Result<Json>& answer) {
        if (!answer.ok()) {
            printFailure(ErrorPrefix::banners, answer.error());
            reply({});
            return;
        }
        const auto parsed = parseBannerAnswer(answer.value());
        if (!parsed.ok()) {
            printFailure(ErrorPrefix::banners, parsed.error());
            reply({});
            return;
        }
        // A readable answer that holds no list gives an empty list and leaves the cache untouched.
        if (!parsed.value()) {
            reply({});
            return;
        }
        // Only a parsed list replaces the cache and restarts its age.
        banners_ = *parsed.value();
        fetchedAtMs_ = now();
        reply(*banners_);
    });
}

}  // namespace zenmark
