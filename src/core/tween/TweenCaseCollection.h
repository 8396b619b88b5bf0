#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/TweenCase.h"

#include <memory>
#include <vector>

namespace Orchardine
{

// Tweens with a common completion: once no member is active any more (each completed or was
// killed), the collection's completion callbacks run.
class TweenCaseCollection : public std::enable_shared_from_this<TweenCaseCollection>
{
public:
    void AddTween(const TweenCase::Ptr& tween);
    // No member is still active.
    bool IsComplete() const;
    void Complete();
    void Kill();
    // Adds a callback to run when the last member ends.
    std::shared_ptr<TweenCaseCollection> OnComplete(SimpleCallback callback);

    const std::vector<TweenCase::Ptr>& TweenCases() const { return tweenCases; }

private:
    friend class TweenCase;
    void OnTweenTerminated();

    std::vector<TweenCase::Ptr> tweenCases;
    std::vector<SimpleCallback> tweensCompleted;
};

// Adds the tween to the collection, creating the collection when there is none.
std::shared_ptr<TweenCaseCollection> operator+(std::shared_ptr<TweenCaseCollection> collection,
                                               const TweenCase::Ptr& tween);

} // namespace Orchardine
