/*
 * Routes each tween to the holder of its update method and passes updates, pauses and removals on
 * to the holders. While collection mode is on, tweens added here also join the active collection.
 */
#include "core/tween/TweenManager.h"

#include "core/tween/TweenCaseCollection.h"

namespace Orchardine
{

// The order must match the values of UpdateMethod, which index this array.
TweenManager::TweenManager(int updateCount, int fixedUpdateCount, int lateUpdateCount)
    : holders{TweensHolder(UpdateMethod::Frame, updateCount),
              TweensHolder(UpdateMethod::FixedStep, fixedUpdateCount),
              TweensHolder(UpdateMethod::LateFrame, lateUpdateCount)}
{
}

TweenManager::~TweenManager()
{
    KillAll();
}

void TweenManager::AddTween(const TweenCase::Ptr& tween)
{
    if (!tween) return;
    holders[static_cast<size_t>(tween->UpdateMethodIndex())].AddTween(tween);
    // Done after storing, because a collection links only a tween that is already active.
    if (isCollectionEnabled && activeCollection) activeCollection->AddTween(tween);
}

void TweenManager::Update(Orchardine::UpdateMethod method, float deltaTime, float unscaledDeltaTime)
{
    Holder(method).Update(deltaTime, unscaledDeltaTime);
}

std::shared_ptr<TweenCaseCollection> TweenManager::BeginTweenCaseCollection()
{
    // Beginning again replaces the open collection; the earlier one keeps its members but gains no
    // more.
    activeCollection = std::make_shared<TweenCaseCollection>();
    isCollectionEnabled = true;
    return activeCollection;
}

void TweenManager::EndTweenCaseCollection()
{
    isCollectionEnabled = false;
    // Releases only the manager's share: the caller's pointer and the links of running members can
    // still keep the collection alive.
    activeCollection.reset();
}

void TweenManager::PauseAll()
{
    for (TweensHolder& holder : holders)
        holder.Pause();
}

void TweenManager::ResumeAll()
{
    for (TweensHolder& holder : holders)
        holder.Resume();
}

void TweenManager::RemoveAll()
{
    for (TweensHolder& holder : holders)
        holder.Remove();
}

void TweenManager::KillAll()
{
    EndTweenCaseCollection();
    for (TweensHolder& holder : holders)
        holder.KillAll();
}

} // namespace Orchardine
