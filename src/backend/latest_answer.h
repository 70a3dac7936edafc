#pragma once

#include <memory>
#include <utility>

namespace zenmark {

// "Only the latest answer counts" for one view. Every request the view sends wraps its
// callback with track(); the callback then runs only if no later request was tracked (and
// forget() was not called) before its answer arrived, so a slow answer to an old choice never
// overwrites what a newer one shows. A view with two independent requests (a page and a card
// on it) holds one guard for each.
// The counter is shared with the wrapped callbacks, so an answer that outlives the guard
// reads nothing freed; pair it with the page-lifetime guard of the call for the rest.
class LatestAnswer {
  public:
    LatestAnswer() = default;
    LatestAnswer(const LatestAnswer&) = delete;
    LatestAnswer& operator=(const LatestAnswer&) = delete;

    template <typename Callback>
    auto track(Callback done) {
        const unsigned request = ++*latest_;
        return [latest = latest_, request, done = std::move(done)](auto&&... args) {
            if (*latest == request) done(std::forward<decltype(args)>(args)...);
        };
    }

    // Drops whatever answer is still on its way.
    void forget() { ++*latest_; }

  private:
    std::shared_ptr<unsigned> latest_ = std::make_shared<unsigned>(0);
};

}  // namespace zenmark
