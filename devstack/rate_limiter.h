#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devstack {

// Counts events per key over a sliding window (failed sign-ins per address, per client…);
// shared by the worker threads.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(std::chrono::seconds window) : window_(window) {}

    // Whether `key` already had `limit` events within the window.
    bool exhausted(const std::string& key, int limit);
    void record(const std::string& key);
    // Seconds until the oldest counted event of `key` leaves the window (at least 1).
    int secondsUntilFree(const std::string& key);

    using Limits = std::vector<std::pair<std::string, int>>;  // key, events per window
    struct Admission {
        bool admitted = false;
        int waitSeconds = 0;  // when refused: until the full key has room again
        Clock::time_point at;
    };
    // Checks and counts in one step, so that concurrent callers cannot all pass one check
    // before any of them is counted: counts one event under every key, unless one of them
    // already had its limit within the window (then counts nothing).
    Admission admit(const Limits& limits);
    // Takes back the events an admission counted, for an attempt that turned out not to count.
    void withdraw(const Limits& limits, Clock::time_point at);

  private:
    void forgetOld(std::deque<Clock::time_point>& events, Clock::time_point now) const;
    void sweep(Clock::time_point now);

    const std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> events_;
    int recordsSinceSweep_ = 0;
};

}  // namespace devstack
