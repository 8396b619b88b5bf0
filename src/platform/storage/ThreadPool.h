#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orchardine::Platform
{

// A fixed set of worker threads running queued work items in queue order. Destruction runs every
// item still queued, then joins the workers. An item that throws is logged and the worker goes on.
// A pool of no threads (asked for, or where threads cannot start, as in a browser without them) runs
// each item at once on the thread that enqueues it: the main loop.
class ThreadPool
{
public:
    explicit ThreadPool(size_t threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool (up to four workers), created on first use.
    static ThreadPool& Shared();

    void Enqueue(std::function<void()> work);
    // Blocks until the queue is empty and no item is running.
    void WaitIdle();

    size_t ThreadCount() const { return workers.size(); }

private:
    void WorkerLoop();
    static void RunItem(std::function<void()>& work);

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> workers;
    size_t running = 0;
    bool stopping = false;
};

} // namespace Orchardine::Platform
