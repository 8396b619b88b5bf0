/*
 * Wraps Kill and Complete so that callers can pass a null or finished tween and learn from the
 * result whether there was anything to stop. The list versions go through the single-tween ones.
 */
#include "core/tween/TweenExtensions.h"

namespace Orchardine
{

bool TweenExtensions::ExistsAndActive(const TweenCase::Ptr& tween)
{
    return tween && tween->IsActive();
}

bool TweenExtensions::KillActive(const TweenCase::Ptr& tween)
{
    if (!ExistsAndActive(tween)) return false;
    tween->Kill();
    return true;
}

bool TweenExtensions::KillActive(std::span<const TweenCase::Ptr> tweens)
{
    bool any = false;
    // The call stands left of `||`, so it is made for every tween even after `any` has become
    // true.
    for (const TweenCase::Ptr& tween : tweens)
        any = KillActive(tween) || any;
    return any;
}

bool TweenExtensions::KillActive(const std::shared_ptr<TweenCaseCollection>& collection)
{
    // An empty collection counts as complete, so it gives false too.
    if (!collection || collection->IsComplete()) return false;
    collection->Kill();
    return true;
}

bool TweenExtensions::CompleteActive(const TweenCase::Ptr& tween)
{
    if (!ExistsAndActive(tween)) return false;
    tween->Complete();
    return true;
}

bool TweenExtensions::CompleteActive(std::span<const TweenCase::Ptr> tweens)
{
    bool any = false;
    for (const TweenCase::Ptr& tween : tweens)
        any = CompleteActive(tween) || any;
    return any;
}

} // namespace Orchardine
