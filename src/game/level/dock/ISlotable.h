#pragma once

#include "core/runtime/Callbacks.h"

#include <glm/vec3.hpp>

namespace Orchardine
{

namespace Platform
{
class Transform;
}

// Anything the dock can hold (a board tile). The dock starts the element's moves and relies on
// every move calling its `onFinish` exactly once, on arrival; each tween a move needs must be
// started during the call, because the dock collects them to stop them together.
class ISlotable
{
public:
    virtual ~ISlotable() = default;

    // Removes the element from play for good (back to its pool).
    virtual void Clear() = 0;
    // Flight into a slot whose anchor is `target`; `scale` is the size the element takes in the dock.
    virtual void SubmitMove(Platform::Transform& target, const glm::vec3& scale, SimpleCallback onFinish) = 0;
    // The same flight to a fixed world position.
    virtual void SubmitMove(const glm::vec3& targetPosition, const glm::vec3& scale,
                            SimpleCallback onFinish) = 0;
    // Slide of an element already in the dock to another slot's anchor.
    virtual void DockShuffleMove(Platform::Transform& target, SimpleCallback onFinish) = 0;
    virtual void SetSortingOrder(int order) = 0;
    // Both elements are of one kind; false for none.
    virtual bool IsSameType(const ISlotable* other) const = 0;
    // The vanish of a match, starting after `delay` seconds.
    virtual void MatchAnimation(float delay) = 0;
    // A key of the element's kind; two kinds may share one, so kinds compare with IsSameType.
    virtual int UniqueElementID() const = 0;
    // The element's scene node; the dock reads and writes its world position.
    virtual Platform::Transform& GetTransform() const = 0;
    // The visual sub-node; the flight trail hangs here.
    virtual Platform::Transform& VisualsTransform() const = 0;
};

} // namespace Orchardine
