#pragma once

#include "core/runtime/Callbacks.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/WeakRef.h"

#include <deque>
#include <memory>
#include <mutex>

namespace Orchardine
{
namespace Platform
{
class Component;
}

// Hands calls made on any thread to the main loop. With a host component, Dispatch queues the
// call and a routine on the host runs everything queued once per frame, in order; without a host,
// Dispatch runs the call at once.
class MainThreadDispatcher
{
public:
    explicit MainThreadDispatcher(Platform::Component* host);
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    bool IsAsync() const { return async; }
    // Safe from several threads at once when asynchronous.
    void Dispatch(SimpleCallback callback);

private:
    struct Queue
    {
        std::mutex mutex;
        std::deque<SimpleCallback> calls;

        void Push(SimpleCallback callback);
        SimpleCallback Pop(); // empty when nothing is queued
    };

    static Platform::Routine RunQueued(std::shared_ptr<Queue> queue);

    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    Platform::WeakRef<Platform::Component> host;
    Platform::RoutineHandle routine;
    bool async = false;
};

} // namespace Orchardine
