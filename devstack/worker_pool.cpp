#include "worker_pool.h"

namespace devstack {

namespace {
thread_local bool refusingThread = false;
}

WorkerPool::WorkerPool(int workers, int queueLimit, int refusers)
    : queueLimit_(static_cast<std::size_t>(queueLimit)) {
    for (int i = 0; i < workers; ++i) {
        serving_.threads.emplace_back([this] { run(serving_, false); });
    }
    for (int i = 0; i < refusers; ++i) {
        refusing_.threads.emplace_back([this] { run(refusing_, true); });
    }
}

WorkerPool::~WorkerPool() {
    shutdown();
}

bool WorkerPool::refusingOnThisThread() {
    return refusingThread;
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // Every job owns an accepted socket that only the job closes, so none may be dropped.
        Lane& lane = serving_.jobs.size() < queueLimit_ ? serving_ : refusing_;
        lane.jobs.push_back(std::move(job));
    }
    wake_.notify_all();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_all();
    for (Lane* lane : {&serving_, &refusing_}) {
        for (auto& thread : lane->threads) thread.join();
    }
}

void WorkerPool::run(Lane& lane, bool refusing) {
    refusingThread = refusing;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !lane.jobs.empty(); });
            if (lane.jobs.empty()) return;  // stopping, and nothing left to finish
            job = std::move(lane.jobs.front());
            lane.jobs.pop_front();
        }
        job();
    }
}

}  // namespace devstack
