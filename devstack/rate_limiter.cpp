#include "rate_limiter.h"

namespace devstack {

void RateLimiter::forgetOld(std::deque<Clock::time_point>& events, Clock::time_point now) const {
    while (!events.empty() && now - events.front() >= window_) events.pop_front();
}

bool RateLimiter::exhausted(const std::string& key, int limit) {
    std::lock_guard lock(mutex_);
    const auto it = events_.find(key);
    if (it == events_.end()) return limit <= 0;
    forgetOld(it->second, Clock::now());
    return static_cast<int>(it->second.size()) >= limit;
}

void RateLimiter::record(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    auto& events = events_[key];
    forgetOld(events, now);
    events.push_back(now);
    // Keys of clients that went quiet would otherwise pile up.
    if (++recordsSinceSweep_ >= 1000) sweep(now);
}

int RateLimiter::secondsUntilFree(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto it = events_.find(key);
    if (it == events_.end() || it->second.empty()) return 1;
    const auto left = window_ - (Clock::now() - it->second.front());
    return std::max<int>(1,
                         static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count()));
}

void RateLimiter::sweep(Clock::time_point now) {
    recordsSinceSweep_ = 0;
    for (auto it = events_.begin(); it != events_.end();) {
        forgetOld(it->second, now);
        it = it->second.empty() ? events_.erase(it) : std::next(it);
    }
}

}  // namespace devstack
