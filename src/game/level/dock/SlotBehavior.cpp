/*
 * Runs one place of the dock: it takes a case, starts the element's move to the anchor and keeps
 * the element there while the slot itself moves. A case enters through Assign or AssingFast and
 * leaves through TakeCase or Clear. ChangePosition tweens the slot while FollowRoutine carries a
 * resting element along, and the tween's completion settles the element wherever it then is. Awake
 * has to run before InitTemp, which can only place an anchor that exists.
 */
#include "game/level/dock/SlotBehavior.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "game/level/dock/ISlotable.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

namespace
{
// Leaves the pointer null whether the tween was running, finished or absent, so a caller can store
// a new one straight away.
void KillActive(std::shared_ptr<TweenCase>& tween)
{
    if (tween && tween->IsActive()) tween->Kill();
    tween.reset();
}
} // namespace

void SlotBehavior::Awake()
{
    Platform::GameObject* anchor = Platform::GameObject::Create("Slotable Position", &GetTransform());
    anchor->GetTransform().SetLocalPosition(offset);
    slotablePos = anchor;
}

void SlotBehavior::OnDestroy()
{
    KillActive(colorCase);
    KillActive(positionCase);
    KillActive(scaleCase);
    slotCase.reset();
}

void SlotBehavior::Init(const glm::vec3& localPosition, float visualsScale, int sortOrder)
{
    SetPositionNow(localPosition);
    // The anchor hangs from the slot, not from the visuals, so this scale leaves its offset alone.
    if (parts.visuals) parts.visuals->SetLocalScale(glm::vec3(visualsScale));
    spriteSortOrder = sortOrder;
}

void SlotBehavior::InitTemp(const glm::vec3& anchorPosition, int sortOrder)
{
    isTemp = true;
    spriteSortOrder = sortOrder;
    if (Platform::Transform* anchor = SlotablePos()) anchor->SetPosition(anchorPosition);
}

glm::vec3 SlotBehavior::AnchorPosition() const
{
    Platform::Transform* anchor = SlotablePos();
    return anchor ? anchor->Position() : GetTransform().Position();
}

void SlotBehavior::Assign(SlotCase::Ptr newCase, bool instant)
{
    slotCase = std::move(newCase);
    // A null case simply leaves the slot empty, and no move starts.
    if (!slotCase) return;
    slotCase->SetSlot(this);
    slotCase->SubmitMove(*this, instant);
}

void SlotBehavior::AssingFast(SlotCase::Ptr newCase)
{
    slotCase = std::move(newCase);
    if (!slotCase) return;
    slotCase->SetSlot(this);
    slotCase->Behavior()->SetSortingOrder(spriteSortOrder);
    slotCase->ShiftMove(*this);
}

SlotCase::Ptr SlotBehavior::TakeCase()
{
    SlotCase::Ptr taken = std::move(slotCase);
    slotCase.reset();
    // A case that another slot has already taken over keeps its new slot; only a reference to this
    // one is cleared.
    if (taken && taken->Slot() == this) taken->SetSlot(nullptr);
    return taken;
}

void SlotBehavior::Clear()
{
    StopFollow();
    SlotCase::Ptr held = TakeCase();
    if (!held) return;
    // The move has to end before Clear returns the element to its pool, or it would go on driving
    // a pooled element.
    held->StopMoving();
    held->Behavior()->Clear();
}

void SlotBehavior::RestoreColor(const Platform::Color& color)
{
    if (!parts.backImage || !parts.outlineImage) return;
    KillActive(colorCase);
    Platform::SpriteRenderer* outline = parts.outlineImage;
    // Copy the old background colour before it is overwritten below; the outline then shrinks from
    // 1 to 0 and uncovers the new one.
    outline->SetColor(parts.backImage->GetColor());
    outline->GetTransform().SetLocalScale(glm::vec3(1.0f));
    outline->SetEnabled(true);
    parts.backImage->SetColor(color);
    // The outline may be destroyed before the tween completes, so the callback holds it weakly.
    Platform::WeakRef<Platform::SpriteRenderer> outlineRef(outline);
    colorCase = TransformTweenCases::DOScale(outline->GetTransform(), 0.0f, COLOR_RESTORE_TIME)
                    ->OnComplete(
                        [outlineRef]
                        {
                            if (Platform::SpriteRenderer* hidden = outlineRef.Get())
                                hidden->SetEnabled(false);
                        });
}

void SlotBehavior::ClearColor()
{
    KillActive(colorCase);
    if (parts.backImage) parts.backImage->SetColor(Platform::Color::White());
    if (parts.outlineImage) parts.outlineImage->SetEnabled(false);
}

void SlotBehavior::ChangePosition(const glm::vec3& localPosition)
{
    // This also stops the follower of an interrupted move, so two never run for one slot.
    StopPositionTween();
    if (slotCase && !slotCase->IsMoving())
    {
        StopFollow();
        followRoutine = StartRoutine(FollowRoutine(slotCase));
    }
    Platform::WeakRef<SlotBehavior> self(this);
    positionCase = TransformTweenCases::DOLocalMove(GetTransform(), localPosition, MOVE_TIME)
                       ->OnComplete(
                           [self]
                           {
                               SlotBehavior* slot = self.Get();
                               if (!slot || !slot->slotCase) return;
                               SlotCase::Ptr held = slot->slotCase;
                               if (!held->IsMoving())
                               {
                                   slot->StopFollow();
                                   // Puts the element exactly on the final anchor. This also
                                   // catches one that landed while the slot was still moving and
                                   // so had no follower.
                                   held->Behavior()->GetTransform().SetPosition(slot->AnchorPosition());
                               }
                               // An element on its way here aims at where the anchor was; send it to where it
                               // is now.
                               else if (held->MoveType() == DockMoveType::Submit)
                                   held->SubmitMove(*slot, false);
                               else
                                   held->ShiftMove(*slot);
                           });
}

void SlotBehavior::SetPositionNow(const glm::vec3& localPosition)
{
    // A tween still running would overwrite the position set here.
    StopPositionTween();
    GetTransform().SetLocalPosition(localPosition);
}

void SlotBehavior::SetScaleTween(std::shared_ptr<TweenCase> tween)
{
    KillActive(scaleCase);
    scaleCase = std::move(tween);
}

// Scales the whole slot, anchor offset included: at 0.5 an offset of 0.2 becomes 0.1 in the
// parent's space.
void SlotBehavior::SetScaleNow(float scale)
{
    KillActive(scaleCase);
    GetTransform().SetLocalScale(glm::vec3(scale));
}

// Holds the case weakly between frames, so waiting does not keep it alive. The loop ends once the
// case is gone, has left this slot or has started a move of its own, which would otherwise compete
// for the element's position.
Platform::Routine SlotBehavior::FollowRoutine(std::weak_ptr<SlotCase> held)
{
    while (true)
    {
        SlotCase::Ptr followed = held.lock();
        if (!followed || followed != slotCase || followed->IsMoving()) co_return;
        followed->Behavior()->GetTransform().SetPosition(AnchorPosition());
        // Drop the strong reference before suspending, because locals of a coroutine live on
        // across the wait.
        followed.reset();
        co_await Platform::NextFrame();
    }
}

void SlotBehavior::StopFollow()
{
    if (followRoutine.IsValid()) StopRoutine(followRoutine);
    followRoutine = {};
}

void SlotBehavior::StopPositionTween()
{
    if (positionCase && positionCase->IsActive())
    {
        // Stopping half-way: a follower keeps the element on the anchor only while the slot moves.
        positionCase->Kill();
        StopFollow();
    }
    positionCase.reset();
}

} // namespace Orchardine
