/*
 * Dispatch pushes under a lock and RunQueued pops in the host's routine, sharing one queue that
 * both own.
 */
#include "core/ads/MainThreadDispatcher.h"

#include "platform/core/Component.h"

namespace Orchardine
{

MainThreadDispatcher::MainThreadDispatcher(Platform::Component* host) : host(host), async(host != nullptr)
{
    if (async) routine = host->StartRoutine(RunQueued(queue));
}

MainThreadDispatcher::~MainThreadDispatcher()
{
    // The host may be destroyed first, hence the weak reference. Calls still queued are dropped.
    if (Platform::Component* owner = host.Get()) owner->StopRoutine(routine);
}

void MainThreadDispatcher::Dispatch(SimpleCallback callback)
{
    if (!callback) return;
    if (async)
        queue->Push(std::move(callback));
    else
        callback();
}

void MainThreadDispatcher::Queue::Push(SimpleCallback callback)
{
    std::lock_guard lock(mutex);
    calls.push_back(std::move(callback));
}

SimpleCallback MainThreadDispatcher::Queue::Pop()
{
    std::lock_guard lock(mutex);
    if (calls.empty()) return nullptr;
    SimpleCallback next = std::move(calls.front());
    calls.pop_front();
    return next;
}

Platform::Routine MainThreadDispatcher::RunQueued(std::shared_ptr<Queue> queue)
{
    for (;;)
    {
        // The lock is held only within Pop, so a running call may Dispatch again; the new call
        // runs in this same frame.
        while (SimpleCallback call = queue->Pop())
            call();
        co_await Platform::NextFrame();
    }
}

} // namespace Orchardine
