#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseCollection.h"

#include <memory>
#include <span>

namespace Orchardine
{

// Null-safe helpers for the tween an animation keeps in a field: kill the old one before starting
// the next.
class TweenExtensions
{
public:
    static bool ExistsAndActive(const TweenCase::Ptr& tween);
    // Kills it when it exists and is active; returns whether it did.
    static bool KillActive(const TweenCase::Ptr& tween);
    // Returns whether any was killed.
    static bool KillActive(std::span<const TweenCase::Ptr> tweens);
    // Kills the members when the collection exists and is not complete.
    static bool KillActive(const std::shared_ptr<TweenCaseCollection>& collection);
    // Completes it when it exists and is active; returns whether it did.
    static bool CompleteActive(const TweenCase::Ptr& tween);
    static bool CompleteActive(std::span<const TweenCase::Ptr> tweens);
};

} // namespace Orchardine
