/*
 * Runs queued functions on worker threads that share one queue, or on the caller when there are
 * none. Enqueue() adds an item and wakes a worker; WorkerLoop() takes it out, runs it without the
 * lock and signals idle when nothing is left. The mutex guards the queue, the running count and
 * the stopping flag. The worker list is fixed once the constructor ends, so Enqueue() reads it
 * without locking.
 */
#include "platform/storage/ThreadPool.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>

namespace Orchardine::Platform
{

ThreadPool::ThreadPool(size_t threadCount)
{
    workers.reserve(threadCount);
    try
    {
        for (size_t i = 0; i < threadCount; ++i)
            workers.emplace_back([this] { WorkerLoop(); });
    }
    catch (const std::system_error& error)
    {
        // Threads started before the failure are kept, so a pool asked for four may run with two.
        if (workers.empty())
            Log::Info(std::string("[ThreadPool]: No worker threads, work runs inline: ") + error.what());
    }
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker between its check and its sleep cannot miss the
        // wake-up.
        stopping = true;
    }
    workAvailable.notify_all();
    for (auto& worker : workers)
        worker.join();
}

ThreadPool& ThreadPool::Shared()
{
    // hardware_concurrency() may return 0 for unknown, which becomes 1; 16 becomes 4.
    static ThreadPool pool(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    return pool;
}

void ThreadPool::Enqueue(std::function<void()> work)
{
    if (workers.empty())
    {
        RunItem(work);
        return;
    }
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    workAvailable.notify_one();
}

void ThreadPool::WaitIdle()
{
    std::unique_lock lock(mutex);
    // An item on a worker must not call this: it counts as running itself, so the wait would never
    // end.
    idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

void ThreadPool::WorkerLoop()
{
    std::unique_lock lock(mutex);
    while (true)
    {
        workAvailable.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return; // stopping, and everything queued has run
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        // Counted before the lock is released; otherwise WaitIdle() could see an empty queue while
        // this item still runs.
        ++running;
        lock.unlock();
        RunItem(work);
        lock.lock();
        --running;
        if (queue.empty() && running == 0) idle.notify_all();
    }
}

void ThreadPool::RunItem(std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("[ThreadPool]: A work item failed: ") + error.what());
    }
    catch (...)
    {
        Log::Error("[ThreadPool]: A work item failed.");
    }
    work = nullptr; // release what the item captured before reporting idle
}

} // namespace Orchardine::Platform
