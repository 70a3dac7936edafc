/*
 * Keeps, for each key, a deque of event times in arrival order, all guarded by one mutex. Every
 * query first drops times older than the window, so counts cover only the sliding window. admit
 * checks every key before counting any, and withdraw removes an admission's events by its
 * timestamp. After every 1000 calls to record or successful admits, a sweep erases keys whose
 * deques have emptied.
 */
#include "rate_limiter.h"

#include <algorithm>

namespace devstack {

void RateLimiter::forgetOld(std::deque<Clock::time_point>& events, Clock::time_point now) const {
    while (!events.empty() && now - events.front() >= window_) events.pop_front();
}

bool RateLimiter::exhausted(const std::string& key, int limit) {
    std::lock_guard lock(mutex_);
    const auto it = events_.find(key);
    // An unseen key has no events, so it is exhausted only when the limit is zero or less.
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

RateLimiter::Admission RateLimiter::admit(const Limits& limits) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    for (const auto& [key, limit] : limits) {
        auto& events = events_[key];
        forgetOld(events, now);
        if (static_cast<int>(events.size()) >= limit) {
            // The deque can be empty here only when the limit is zero or less, and then the wait
            // is a full window. Example: in a 60 s window whose oldest event is 45.2 s old, 14.8 s
            // is left, which rounds up to 15.
            const auto left = events.empty() ? window_ : window_ - (now - events.front());
            const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
            return {false, std::max<int>(1, static_cast<int>(seconds)), now};
        }
    }
    // Counting happens in a second pass, after every key has passed, so a refusal leaves no key
    // counted.
    for (const auto& [key, limit] : limits) events_[key].push_back(now);
    if (++recordsSinceSweep_ >= 1000) sweep(now);
    return {true, 0, now};
}

void RateLimiter::withdraw(const Limits& limits, Clock::time_point at) {
    std::lock_guard lock(mutex_);
    for (const auto& entry : limits) {
        const auto it = events_.find(entry.first);
        if (it == events_.end()) continue;
        auto& events = it->second;
        // Removes at most one event with exactly this time from each key.
        if (const auto event = std::find(events.begin(), events.end(), at); event != events.end()) {
            events.erase(event);
        }
    }
}

void RateLimiter::sweep(Clock::time_point now) {
    recordsSinceSweep_ = 0;
    for (auto it = events_.begin(); it != events_.end();) {
        forgetOld(it->second, now);
        it = it->second.empty() ? events_.erase(it) : std::next(it);
    }
}

}  // namespace devstack
