#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/TweensHolder.h"
#include "core/tween/UpdateMethod.h"

#include <array>
#include <memory>
#include <span>

namespace Orchardine
{

class TweenCaseCollection;

// The three holders, one per update method, and the collection that started tweens join while
// collection mode is on.
class TweenManager
{
public:
    TweenManager(int updateCount, int fixedUpdateCount, int lateUpdateCount);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Stores the tween in the holder of its update method; in collection mode it also joins the
    // active collection.
    void AddTween(const TweenCase::Ptr& tween);
    void Update(Orchardine::UpdateMethod method, float deltaTime, float unscaledDeltaTime);

    TweensHolder& Holder(Orchardine::UpdateMethod method) { return holders[static_cast<size_t>(method)]; }
    std::span<TweensHolder> Holders() { return holders; }

    std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
    void EndTweenCaseCollection();
    bool IsCollectionEnabled() const { return isCollectionEnabled; }

    void PauseAll();
    void ResumeAll();
    void RemoveAll();
    // Empties every holder without running any callback and ends collection mode.
    void KillAll();

private:
    std::array<TweensHolder, UPDATE_METHODS_COUNT> holders;
    std::shared_ptr<TweenCaseCollection> activeCollection;
    bool isCollectionEnabled = false;
};

} // namespace Orchardine
