/*
 * Groups tweens and runs the group's callbacks when none of them is active any more. Each member
 * that is active when added gets a link back to the collection; its Kill, which also follows
 * completion, uses that link to have the whole group checked again.
 */
#include "core/tween/TweenCaseCollection.h"

#include <algorithm>
#include <utility>

namespace Orchardine
{

void TweenCaseCollection::AddTween(const TweenCase::Ptr& tween)
{
    if (!tween) return;
    tweenCases.push_back(tween);
    // Only a running member can end later; the link lasts until it does (or its holder drops it).
    if (tween->IsActive()) tween->GetExtras().collection = shared_from_this();
}

bool TweenCaseCollection::IsComplete() const
{
    return std::none_of(tweenCases.begin(), tweenCases.end(),
                        [](const auto& tween) { return tween->IsActive(); });
}

void TweenCaseCollection::Complete()
{
    // Goes by index and holds its own pointer, because a member's callback may add to the list and
    // make it reallocate.
    for (size_t i = 0; i < tweenCases.size(); ++i)
    {
        TweenCase::Ptr tween = tweenCases[i];
        tween->Complete();
    }
}

void TweenCaseCollection::Kill()
{
    for (size_t i = 0; i < tweenCases.size(); ++i)
    {
        TweenCase::Ptr tween = tweenCases[i];
        tween->Kill();
    }
}

std::shared_ptr<TweenCaseCollection> TweenCaseCollection::OnComplete(SimpleCallback callback)
{
    tweensCompleted.push_back(std::move(callback));
    return shared_from_this();
}

void TweenCaseCollection::OnTweenTerminated()
{
    // Each linked member that ends arrives here: with three running, the first two calls return
    // and the third runs the callbacks.
    if (!IsComplete()) return;
    for (size_t i = 0; i < tweensCompleted.size(); ++i)
    {
        // Copied, so the callback may add further ones while it runs.
        SimpleCallback callback = tweensCompleted[i];
        if (callback) callback();
    }
}

std::shared_ptr<TweenCaseCollection> operator+(std::shared_ptr<TweenCaseCollection> collection,
                                               const TweenCase::Ptr& tween)
{
    if (!collection) collection = std::make_shared<TweenCaseCollection>();
    collection->AddTween(tween);
    return collection;
}

} // namespace Orchardine
