/*
 * Moves one dock element into or between slots and tells DockBehavior when it lands. SubmitMove
 * and ShiftMove both open with BeginMove, start their tweens inside a tween collection, and close
 * with EndMove, which keeps that collection so it can be killed later. Arrivals return through
 * OnArrived carrying the number of their move. The case must be owned by a shared_ptr, or the weak
 * self reference in the callbacks is empty and no arrival is handled.
 */
#include "game/level/dock/SlotCase.h"

#include "core/tween/Tween.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/ISlotable.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/scaler/LevelScaler.h"
#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace Orchardine
{

SlotCase::SlotCase(ISlotable& behavior, Platform::GameObject* trailObject)
    : behavior(&behavior), trailObject(trailObject)
{
}

SlotCase::~SlotCase()
{
    if (elementMoveCases) elementMoveCases->Kill();
    ReleaseTrail();
}

Platform::TrailRenderer* SlotCase::TrailRenderer() const
{
    Platform::GameObject* trail = trailObject.Get();
    return trail ? trail->GetComponentInChildren<Platform::TrailRenderer>(true) : nullptr;
}

void SlotCase::BeginMove(DockMoveType type)
{
    SetMoving(type);
    if (elementMoveCases) elementMoveCases->Kill();
    elementMoveCases.reset();
    // If move 3 is replaced, the counter becomes 4 and a late callback still carrying 3 is dropped
    // in OnArrived.
    ++moveNumber;
}

void SlotCase::EndMove(std::shared_ptr<TweenCaseCollection> collection)
{
    Tween::EndTweenCaseCollection();
    elementMoveCases = std::move(collection);
}

void SlotCase::SubmitMove(SlotBehavior& target, bool instant)
{
    BeginMove(DockMoveType::Submit);
    // Held weakly so that a pending callback neither keeps a dropped case alive nor touches a
    // destroyed one.
    std::weak_ptr<SlotCase> self = weak_from_this();
    SimpleCallback arrival = [self, move = moveNumber]
    {
        if (auto alive = self.lock()) alive->OnArrived(move);
    };

    auto collection = Tween::BeginTweenCaseCollection();
    Platform::Transform* anchor = target.SlotablePos();
    if (instant)
    {
        behavior->GetTransform().SetPosition(target.AnchorPosition());
        Tween::NextFrame(arrival, 0, true);
    }
    else
    {
        glm::vec2 size = LevelScaler::SlotSize();
        glm::vec3 scale(size.x, size.y, 0.0f);
        if (target.IsTemp() || !anchor)
            behavior->SubmitMove(target.AnchorPosition(), scale, arrival);
        else
            behavior->SubmitMove(*anchor, scale, arrival);
        if (Platform::TrailRenderer* trail = TrailRenderer())
            trail->SetSortingOrder(target.SpriteSortOrder() - 1);
    }
    EndMove(std::move(collection));
}

void SlotCase::ShiftMove(SlotBehavior& target)
{
    BeginMove(DockMoveType::Shift);
    std::weak_ptr<SlotCase> self = weak_from_this();
    SimpleCallback arrival = [self, move = moveNumber]
    {
        if (auto alive = self.lock()) alive->OnArrived(move);
    };

    auto collection = Tween::BeginTweenCaseCollection();
    // Without an anchor there is nowhere to slide, but the arrival must still come or isMoving
    // would stay set.
    if (Platform::Transform* anchor = target.SlotablePos())
        behavior->DockShuffleMove(*anchor, arrival);
    else
        Tween::NextFrame(arrival, 0, true);
    EndMove(std::move(collection));
}

void SlotCase::StopMoving()
{
    if (elementMoveCases) elementMoveCases->Kill();
    elementMoveCases.reset();
    ++moveNumber;
    isMoving = false;
    ReleaseTrail();
}

void SlotCase::OnArrived(int move)
{
    if (move != moveNumber || !isMoving) return; // a replaced or stopped move
    // The dock may drop its last reference during OnMovementEnded, and the members are still read
    // after it.
    auto keepAlive = shared_from_this();
    ReleaseTrail();
    // State is settled and the type copied before the dock is told, since a move started from
    // there would overwrite both.
    isMoving = false;
    DockMoveType type = moveType;
    DockBehavior::OnMovementEnded(*this, type);
    if (type == DockMoveType::Submit)
        if (SlotBehavior* holder = slot.Get()) behavior->SetSortingOrder(holder->SpriteSortOrder());
}

void SlotCase::ReleaseTrail()
{
    Platform::GameObject* trail = trailObject.Get();
    // Forgotten first, so a second release finds no trail and does nothing.
    trailObject.Reset();
    if (!trail || trail->IsDestroyPending()) return;
    trail->SetActive(false);
    trail->GetTransform().SetParent(nullptr);
}

} // namespace Orchardine
