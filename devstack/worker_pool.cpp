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
    Lane* lane = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Jobs that an idle worker is about to take are not waiting: a burst of new
        // connections is refused only once the queue beyond the idle workers is full.
        const bool room = serving_.jobs.size() < queueLimit_ + serving_.idle;
        lane = room ? &serving_ : &refusing_;
        // Every job owns an accepted socket that only the job closes, so none may be dropped.
        lane->jobs.push_back(std::move(job));
    }
    lane->wake.notify_one();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    serving_.wake.notify_all();
    refusing_.wake.notify_all();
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
            ++lane.idle;
            lane.wake.wait(lock, [&] { return stopping_ || !lane.jobs.empty(); });
            --lane.idle;
            if (lane.jobs.empty()) return;  // stopping, and nothing left to finish
            job = std::move(lane.jobs.front());
            lane.jobs.pop_front();
        }
        job();
    }
}

}  // namespace devstack
