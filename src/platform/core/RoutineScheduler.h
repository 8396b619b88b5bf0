#pragma once

#include "platform/core/Routine.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine::Platform
{

class Component;

// Names a started routine; stays safe to use after the routine ended.
struct RoutineHandle
{
    int id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs routines on the main loop. A routine runs at once up to its first wait; then it is resumed
// in the phase its wait names. A routine with an owner ends when the owner is destroyed.
class RoutineScheduler
{
public:
    enum class Phase
    {
        AfterFixedStep,
        AfterUpdate,
        EndOfFrame
    };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void Tick(Phase phase);

    // Used by Routine::await_suspend for a child routine.
    int StartChild(Routine::Handle child, Routine::Handle parent);

private:
    struct Entry
    {
        int id;
        Routine::Handle handle;
        WeakRef<Component> owner;
        bool hasOwner;
        int parentId;       // set for a child routine; its parent waits on it
        bool stopRequested; // stopped from inside its own segment
    };

    bool Ready(const Entry& entry, Phase phase) const;
    // Resumes the routine until its next wait; false when it ended. Ending resumes a waiting parent.
    bool Advance(int id);
    void Finish(Entry& entry);
    bool IsResuming(const Entry& entry) const;
    void Compact();
    Entry* Find(int id);

    std::vector<Entry> entries;
    std::vector<int> pendingChildren;
    std::vector<int> resuming;
    int nextId = 1;
    int tickDepth = 0;
};

} // namespace Orchardine::Platform
