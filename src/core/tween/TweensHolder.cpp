/*
 * Keeps tweens in start order in one array, steps them in a single forward pass and puts off
 * removals until that pass is over. AddTween writes at index tweensCount, which is the first free
 * slot only while the array has no gaps, so both it and Update call Reorganize first when
 * RemoveKilled has left holes. Killing has two stages: a tween goes on killingTweens but keeps its
 * slot, then RemoveKilled releases it after the walk. KillAll empties the array at once when no
 * pass is running.
 */
#include "core/tween/TweensHolder.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Orchardine
{
namespace
{
// Counted in slots. With 10 tweens only slots 0 and 1 prefetch, for slots 8 and 9; the rest have
// nothing that far ahead.
constexpr int PREFETCH_AHEAD = 8;
} // namespace

TweensHolder::TweensHolder(Orchardine::UpdateMethod updateMethod, int capacity) : updateMethod(updateMethod)
{
    // The clamp has to come before the cast, since a negative capacity would become a huge size_t.
    int size = std::max(capacity, MINIMUM_CAPACITY);
    tweens.resize(static_cast<size_t>(size));
    killingTweens.reserve(static_cast<size_t>(size));
}

TweensHolder::~TweensHolder()
{
    // With the flag cleared KillAll takes its immediate branch; otherwise it would only mark the
    // tweens and leave them in their slots.
    updating = false;
    KillAll();
}

std::span<const TweenCase::Ptr> TweensHolder::Tweens() const
{
    // An empty holder has maxActiveLookupID -1, which gives a span of length 0. The span points
    // into the array, so a later Grow invalidates it.
    return {tweens.data(), static_cast<size_t>(maxActiveLookupID + 1)};
}

void TweensHolder::AddTween(TweenCase::Ptr tween)
{
    // An activeId other than -1 means the tween already sits in a slot, so adding it twice changes
    // nothing.
    if (!tween || tween->activeId != -1) return;
    if (tweensCount == Capacity()) Grow();
    if (requiresActiveReorganization) Reorganize();

    int slot = tweensCount;
    tween->activeId = slot;
    tween->isActive = true;
    tweens[static_cast<size_t>(slot)] = std::move(tween);
    maxActiveLookupID = std::max(maxActiveLookupID, slot);
    hasActiveTweens = true;
    ++tweensCount;
}

void TweensHolder::Grow()
{
    size_t size = std::max(tweens.size() * 2, static_cast<size_t>(MINIMUM_CAPACITY));
    tweens.resize(size);
    killingTweens.reserve(size);
    Platform::Log::Warning("[Tween]: The amount of the tweens (" + std::string(ToString(updateMethod)) +
                           ") was adjusted. Current size - " + std::to_string(size) +
                           ". Change the default amount to prevent performance leak!");
}

void TweensHolder::Update(float deltaTime, float unscaledDeltaTime)
{
    if (tweensCount == 0) return;
    if (requiresActiveReorganization) Reorganize();

    updating = true;
    const bool timeFrozen = Platform::Time::TimeScale() == 0.0f;
    const int count = tweensCount; // tweens stored during the pass wait for the next one
    // A tween stored during the pass can make Grow reallocate the array, so each step indexes it
    // afresh instead of holding an iterator.
    for (int i = 0; i < count; ++i)
    {
        // The tweens themselves lie apart from this array: ask for the one a few slots on early.
        if (i + PREFETCH_AHEAD < count)
            __builtin_prefetch(tweens[static_cast<size_t>(i + PREFETCH_AHEAD)].get());
        TweenCase* tween = tweens[static_cast<size_t>(i)].get();
        if (!tween) continue;
        // This comes before the pause check, so a paused tween that fails Validate is still
        // killed.
        if (!tween->alwaysValid && !tween->Validate())
        {
            tween->Kill();
            continue;
        }
        if (!tween->isActive || tween->isPaused) continue;
        if (tween->isUnscaled)
            tween->Step(unscaledDeltaTime);
        else if (!timeFrozen)
            tween->Step(deltaTime);
    }
    updating = false;
    RemoveKilled();
}

void TweensHolder::RemoveKilled()
{
    // By index: releasing a tween may run destructors that kill other tweens.
    for (size_t k = 0; k < killingTweens.size(); ++k)
    {
        TweenCase* tween = killingTweens[k];
        int slot = tween->activeId;
        // Back to -1, the value AddTween requires before it stores a tween.
        tween->activeId = -1;
        tween->isKilling = false;
        --tweensCount;
        // Keeps the lowest hole: removing slot 4 and then slot 1 leaves 1, and everything before
        // it is still dense.
        if (reorganizeFromID == -1 || slot < reorganizeFromID) reorganizeFromID = slot;
        requiresActiveReorganization = true;
        // Declared last so that the tween is let go only after the counters and the slot are up to
        // date; a destructor run by it may call back into the holder.
        TweenCase::Ptr released = std::move(tweens[static_cast<size_t>(slot)]);
    }
    killingTweens.clear();
    hasActiveTweens = tweensCount > 0;
    if (!hasActiveTweens)
    {
        // Every slot is empty: nothing to close up.
        maxActiveLookupID = -1;
        reorganizeFromID = -1;
        requiresActiveReorganization = false;
    }
}

void TweensHolder::Reorganize()
{
    // Closes the gaps in one sweep and keeps the order. With A, empty, C, empty, E and the first
    // hole at 1, C moves to slot 1 and E to slot 2, and maxActiveLookupID becomes 2. Each moved
    // tween gets its new activeId, because RemoveKilled uses that as the index.
    int write = reorganizeFromID;
    for (int read = reorganizeFromID; read <= maxActiveLookupID; ++read)
    {
        TweenCase::Ptr& slot = tweens[static_cast<size_t>(read)];
        if (!slot) continue;
        if (read != write)
        {
            slot->activeId = write;
            tweens[static_cast<size_t>(write)] = std::move(slot);
        }
        ++write;
    }
    maxActiveLookupID = write - 1;
    reorganizeFromID = -1;
    requiresActiveReorganization = false;
}

void TweensHolder::MarkForKilling(TweenCase* tween)
{
    // The raw pointer stays valid because the slot keeps its reference until RemoveKilled. A tween
    // may be on the list only once, as its activeId is used as an index there and then reset to
    // -1.
    killingTweens.push_back(tween);
}

void TweensHolder::CancelKilling(TweenCase* tween)
{
    // Works only until RemoveKilled has run. The tween never left its slot, so taking it off the
    // list and restoring the flags is enough.
    auto found = std::find(killingTweens.begin(), killingTweens.end(), tween);
    if (found == killingTweens.end()) return;
    killingTweens.erase(found);
    tween->isKilling = false;
    tween->isActive = true;
}

void TweensHolder::Pause()
{
    // The pause is written to each stored tween and not remembered by the holder, so a tween added
    // later is not paused by it.
    for (int i = 0; i <= maxActiveLookupID; ++i)
        if (TweenCase* tween = tweens[static_cast<size_t>(i)].get()) tween->isPaused = true;
}

void TweensHolder::Resume()
{
    // Also resumes tweens that were paused individually.
    for (int i = 0; i <= maxActiveLookupID; ++i)
        if (TweenCase* tween = tweens[static_cast<size_t>(i)].get()) tween->isPaused = false;
}

void TweensHolder::Remove()
{
    // Otherwise AddTween could compact in the middle of the loop. With slots 0 and 2 filled and 1
    // empty, a tween started by a callback would land in slot 2, not after `last`, and be killed
    // too.
    if (!updating && requiresActiveReorganization) Reorganize();
    // Tweens that termination callbacks start land after `last` and keep running.
    const int last = maxActiveLookupID;
    for (int i = 0; i <= last; ++i)
        if (TweenCase* tween = tweens[static_cast<size_t>(i)].get()) tween->Kill();
}

void TweensHolder::KillAll()
{
    if (updating)
    {
        // The pass still walks the array: mark everything for removal at its end instead.
        for (int i = 0; i <= maxActiveLookupID; ++i)
        {
            TweenCase* tween = tweens[static_cast<size_t>(i)].get();
            if (!tween) continue;
            tween->DropCallbacks();
            tween->isActive = false;
            // A tween already marked is on the list, and a second entry would break RemoveKilled.
            if (!tween->isKilling)
            {
                tween->isKilling = true;
                killingTweens.push_back(tween);
            }
        }
        return;
    }

    for (int i = 0; i <= maxActiveLookupID; ++i)
    {
        TweenCase::Ptr released = std::move(tweens[static_cast<size_t>(i)]);
        if (!released) continue;
        released->DropCallbacks();
        released->activeId = -1;
        released->isActive = false;
        released->isKilling = false;
    }
    killingTweens.clear();
    tweensCount = 0;
    hasActiveTweens = false;
    requiresActiveReorganization = false;
    reorganizeFromID = -1;
    maxActiveLookupID = -1;
}

} // namespace Orchardine
