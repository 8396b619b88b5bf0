#pragma once

#include "game/level/dock/DockMoveType.h"
#include "platform/core/WeakRef.h"

#include <memory>

namespace Orchardine
{

namespace Platform
{
class GameObject;
class TrailRenderer;
} // namespace Platform

class ISlotable;
class SlotBehavior;
class TweenCaseCollection;

// One element in the dock and how it is moving. Made by the dock when an element is submitted and
// dropped when the element leaves; the slot that holds it starts its moves. Every tween of the
// current move is kept in one collection so that a new move, or taking the element back, stops it.
class SlotCase : public std::enable_shared_from_this<SlotCase>
{
public:
    using Ptr = std::shared_ptr<SlotCase>;

    // `trailObject` (may be none) is already hanging under the element's visuals.
    SlotCase(ISlotable& behavior, Platform::GameObject* trailObject);
    ~SlotCase();
    SlotCase(const SlotCase&) = delete;
    SlotCase& operator=(const SlotCase&) = delete;

    ISlotable* Behavior() const { return behavior; }
    // The flight trail's object and its ribbon, or none once the element has arrived.
    Platform::GameObject* TrailObject() const { return trailObject.Get(); }
    Platform::TrailRenderer* TrailRenderer() const;
    bool IsBeingRemoved() const { return isBeingRemoved; }
    void SetBeingRemoved(bool value) { isBeingRemoved = value; }
    bool IsMoving() const { return isMoving; }
    DockMoveType MoveType() const { return moveType; }
    void SetMoving(DockMoveType type)
    {
        isMoving = true;
        moveType = type;
    }
    // The slot that holds the case now (none once it left the dock).
    SlotBehavior* Slot() const { return slot.Get(); }
    void SetSlot(SlotBehavior* value) { slot = value; }

    // Flight into `target`: instant ones are put on the anchor and arrive on the next frame.
    void SubmitMove(SlotBehavior& target, bool instant);
    // Slide from one slot to `target`.
    void ShiftMove(SlotBehavior& target);
    // Stops the current move without an arrival and returns the trail; the element stays in play.
    void StopMoving();

private:
    void BeginMove(DockMoveType type);
    void EndMove(std::shared_ptr<TweenCaseCollection> collection);
    void OnArrived(int move);
    void ReleaseTrail();

    ISlotable* behavior;
    Platform::WeakRef<Platform::GameObject> trailObject;
    Platform::WeakRef<SlotBehavior> slot;
    std::shared_ptr<TweenCaseCollection> elementMoveCases;
    // Counts the moves: an arrival of a move that was replaced is ignored.
    int moveNumber = 0;
    bool isBeingRemoved = false;
    bool isMoving = false;
    DockMoveType moveType = DockMoveType::Submit;
};

} // namespace Orchardine
