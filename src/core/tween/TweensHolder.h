#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"

#include <memory>
#include <span>
#include <vector>

namespace Orchardine
{

// The tweens of one update method, in a preallocated array. Tweens run in the order they were
// started; a killed tween is removed at the end of the update, and the freed slots are closed up
// before the next pass or the next store, so a pass is a straight walk over a dense prefix.
class TweensHolder
{
public:
    // A holder authored with no room gets this much before its first tween.
    static constexpr int MINIMUM_CAPACITY = 8;

    TweensHolder(Orchardine::UpdateMethod updateMethod, int capacity);
    ~TweensHolder();
    TweensHolder(const TweensHolder&) = delete;
    TweensHolder& operator=(const TweensHolder&) = delete;

    // Stores the tween in the next slot; a full holder doubles and logs a warning.
    void AddTween(TweenCase::Ptr tween);
    // Advances every stored tween: scaled ones by `deltaTime` (not at all while the time scale is
    // 0), unscaled ones by `unscaledDeltaTime`. Tweens stored during the pass start on the next one.
    void Update(float deltaTime, float unscaledDeltaTime);

    void Pause();
    void Resume();
    // Kills every stored tween (their termination callbacks run).
    void Remove();
    // Empties the holder without running any callback.
    void KillAll();

    Orchardine::UpdateMethod GetUpdateMethod() const { return updateMethod; }
    int Count() const { return tweensCount; }
    int Capacity() const { return static_cast<int>(tweens.size()); }
    bool HasActiveTweens() const { return hasActiveTweens; }
    // The slots in use; entries may be empty between a removal and the next compaction.
    std::span<const TweenCase::Ptr> Tweens() const;

private:
    friend class TweenCase;

    void MarkForKilling(TweenCase* tween);
    void CancelKilling(TweenCase* tween);
    void Reorganize();
    void RemoveKilled();
    void Grow();

    std::vector<TweenCase::Ptr> tweens;
    int tweensCount = 0;
    bool hasActiveTweens = false;
    bool requiresActiveReorganization = false;
    int reorganizeFromID = -1;
    int maxActiveLookupID = -1;
    std::vector<TweenCase*> killingTweens; // reserved to the capacity: marking never allocates
    Orchardine::UpdateMethod updateMethod;
    bool updating = false;
};

} // namespace Orchardine
