/*
 * Runs coroutines on the main loop, each from one wait to the next. Start and StartChild take over
 * a coroutine handle and record it in an entry; Advance resumes it, and Tick, called with a phase,
 * advances the entries whose wait is over in that phase. A finished entry gets id 0 but stays in
 * the list until Compact runs at tick depth 0, so the indices and references of loops still in
 * progress hold. Code that resumes a routine must look its entry up again by id, because new
 * routines can reallocate the list.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardine::Platform
{

namespace Detail
{
long CurrentFrame()
{
    return Time::FrameCount();
}
double CurrentTime(bool unscaled)
{
    return unscaled ? Time::UnscaledTime() : Time::GameTime();
}
} // namespace Detail

// Runs when a routine awaits another. The child's handle passes to the scheduler, which from then
// on destroys its frame, and the parent's wait names the child's id so that the child's end can
// resume it.
void Routine::await_suspend(Handle parent)
{
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Routine: a child routine needs a running engine");
    int childId = engine->Routines().StartChild(Release(), parent);
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    wait.child = childId;
    wait.setFrame = Detail::CurrentFrame();
    parent.promise().wait = std::move(wait);
}

RoutineScheduler::~RoutineScheduler()
{
    StopAll();
}

RoutineScheduler::Entry* RoutineScheduler::Find(int id)
{
    if (id == 0) return nullptr;
    for (auto& entry : entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner)
{
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    int id = nextId++;
    entries.push_back({id, handle, WeakRef<Component>(owner), owner != nullptr, 0, false});
    // The first segment runs inside Start, so a routine without waits has already ended when its
    // handle is returned.
    Advance(id);
    if (tickDepth == 0) Compact();
    return {id};
}

int RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent)
{
    if (!child) return 0;
    Entry* parentEntry = nullptr;
    for (auto& entry : entries)
        if (entry.handle == parent) parentEntry = &entry;
    int id = nextId++;
    // The child inherits its parent's owner, so it ends with the same component.
    WeakRef<Component> owner = parentEntry ? parentEntry->owner : WeakRef<Component>();
    bool hasOwner = parentEntry && parentEntry->hasOwner;
    int parentId = parentEntry ? parentEntry->id : 0;
    entries.push_back({id, child, owner, hasOwner, parentId, false});
    // The child's first segment runs after the parent has suspended, from Advance.
    pendingChildren.push_back(id);
    return id;
}

// Resumes one routine up to its next wait, runs the children it started, and finishes it if it is
// done or was asked to stop. Returns true while the routine still has an entry. If a child ends
// without waiting, the nested call resumes the parent at once, so the parent goes on in the same
// frame.
bool RoutineScheduler::Advance(int id)
{
    Entry* entry = Find(id);
    if (!entry || !entry->handle) return false;
    Routine::Handle handle = entry->handle;
    // Cleared before the resume, because the next co_await fills it in during that call.
    handle.promise().wait = {};
    resuming.push_back(id);
    ++tickDepth;
    handle.resume();
    --tickDepth;
    resuming.pop_back();

    // Children started by that segment run their first segment now, in order.
    while (!pendingChildren.empty())
    {
        int childId = pendingChildren.front();
        pendingChildren.erase(pendingChildren.begin());
        Advance(childId);
    }

    // The segment may have added entries or stopped this one, so the earlier pointer can no longer
    // be used.
    entry = Find(id);
    if (!entry) return false;
    if (handle.done() || entry->stopRequested)
    {
        // Copied out first, since Finish destroys the frame that holds the promise.
        std::exception_ptr error = handle.promise().error;
        int parentId = entry->parentId;
        Finish(*entry);
        if (error) std::rethrow_exception(error);
        if (Entry* parent = Find(parentId); parent && parent->handle &&
                                            parent->handle.promise().wait.kind == RoutineWait::Kind::Child &&
                                            parent->handle.promise().wait.child == id)
            Advance(parentId);
        return false;
    }
    return true;
}

// Destroys the coroutine frame and marks the entry as finished, without erasing it. Destroying a
// frame that is executing is not allowed, so a routine on the resuming stack is only flagged, and
// Advance finishes it once it has suspended.
void RoutineScheduler::Finish(Entry& entry)
{
    if (IsResuming(entry))
    {
        // Its frame is executing (a child that stopped its own parent): it ends at its next wait.
        entry.stopRequested = true;
        // The parent is going away: with 0 here, Advance finds no parent to resume when this child
        // ends.
        entry.parentId = 0;
        return;
    }
    int id = entry.id;
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    entry.id = 0;
    // A stopped parent takes its children along.
    for (auto& other : entries)
        if (other.id != 0 && other.parentId == id) Finish(other);
}

// Tells whether a wait is over in this phase. Timed and conditional waits also need a later frame
// than the one they were set in, so even a wait of 0 seconds lasts until the next frame.
bool RoutineScheduler::Ready(const Entry& entry, Phase phase) const
{
    const RoutineWait& wait = entry.handle.promise().wait;
    long frame = Time::FrameCount();
    switch (wait.kind)
    {
    case RoutineWait::Kind::None:
        return phase == Phase::AfterUpdate && frame > wait.setFrame;
    case RoutineWait::Kind::Frames:
        // A one-frame wait set in frame 10 is ready in frame 11.
        return phase == Phase::AfterUpdate && frame >= wait.setFrame + wait.frames;
    case RoutineWait::Kind::Seconds:
        return phase == Phase::AfterUpdate && frame > wait.setFrame && Time::GameTime() >= wait.until;
    case RoutineWait::Kind::RealSeconds:
        return phase == Phase::AfterUpdate && frame > wait.setFrame && Time::UnscaledTime() >= wait.until;
    case RoutineWait::Kind::EndOfFrame:
        return phase == Phase::EndOfFrame;
    case RoutineWait::Kind::FixedStep:
        return phase == Phase::AfterFixedStep;
    case RoutineWait::Kind::Condition:
        return phase == Phase::AfterUpdate && frame > wait.setFrame && wait.condition && wait.condition();
    case RoutineWait::Kind::Child:
        // Advance resumes the parent directly when a child runs to its end. This covers a child
        // ended by Stop, which leaves the parent waiting: once the id is gone, the next tick of
        // whichever phase continues it.
        for (const auto& other : entries)
            if (other.id == wait.child) return false;
        return true;
    }
    return false;
}

void RoutineScheduler::Tick(Phase phase)
{
    ++tickDepth;
    size_t count = entries.size(); // routines started during this tick wait for the next one
    // Goes by index, since Advance may add entries and reallocate the list.
    for (size_t i = 0; i < count; ++i)
    {
        if (entries[i].id == 0 || !entries[i].handle) continue;
        // hasOwner tells a routine started without an owner from one whose owner has died.
        if (entries[i].hasOwner && !entries[i].owner.IsAlive())
        {
            Finish(entries[i]);
            continue;
        }
        if (!Ready(entries[i], phase)) continue;
        Advance(entries[i].id);
    }
    --tickDepth;
    if (tickDepth == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    Entry* entry = Find(handle.id);
    if (!entry) return;
    if (entry->handle && !entry->handle.done() && IsResuming(*entry))
    {
        entry->stopRequested = true; // a routine that stops itself ends at its next wait
        return;
    }
    Finish(*entry);
    if (tickDepth == 0) Compact();
}

bool RoutineScheduler::IsResuming(const Entry& entry) const
{
    return std::find(resuming.begin(), resuming.end(), entry.id) != resuming.end();
}

void RoutineScheduler::StopOwnedBy(const Component* owner)
{
    // The ids are gathered first because Stop can compact the list. An id that already ended along
    // with its parent is no longer found, and Stop ignores it.
    std::vector<int> owned;
    for (const auto& entry : entries)
        if (entry.id != 0 && entry.hasOwner && entry.owner.Get() == owner) owned.push_back(entry.id);
    for (int id : owned)
        Stop({id});
}

void RoutineScheduler::StopAll()
{
    for (auto& entry : entries)
    {
        if (entry.handle) entry.handle.destroy();
        entry.handle = {};
        entry.id = 0;
    }
    entries.clear();
    pendingChildren.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    for (const auto& entry : entries)
        if (entry.id == handle.id && handle.id != 0 && entry.handle) return true;
    return false;
}

size_t RoutineScheduler::Count() const
{
    size_t count = 0;
    for (const auto& entry : entries)
        if (entry.id != 0 && entry.handle) ++count;
    return count;
}

// Erasing shifts the entries, so callers do this only at tick depth 0, when no Tick or Advance is
// in progress.
void RoutineScheduler::Compact()
{
    std::erase_if(entries, [](const Entry& entry) { return entry.id == 0; });
}

} // namespace Orchardine::Platform
