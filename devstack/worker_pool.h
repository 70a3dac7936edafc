#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devstack {

// The gateway's connection workers. Each serves one client connection at a time and borrows
// a database connection only while a request runs (DatabaseLinks), so there can be many more
// workers than database connections. Connections beyond the workers wait in a bounded queue;
// once that is full, the next ones are served by a small refusal crew that answers 503 at
// once instead of letting them hang.
class WorkerPool : public httplib::TaskQueue {
  public:
    WorkerPool(int workers, int queueLimit, int refusers = 2);
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

    // True on a refusal thread: the request must be answered with 503.
    static bool refusingOnThisThread();

  private:
    struct Lane {
        std::deque<std::function<void()>> jobs;
        std::vector<std::thread> threads;
        std::condition_variable wake;
        std::size_t idle = 0;  // threads waiting for a job
    };
    void run(Lane& lane, bool refusing);

    const std::size_t queueLimit_;
    std::mutex mutex_;
    bool stopping_ = false;
    Lane serving_;
    Lane refusing_;
};

}  // namespace devstack
