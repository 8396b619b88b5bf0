#pragma once

#include "game/level/dock/SlotCase.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Orchardine
{

namespace Platform
{
class SpriteRenderer;
class Transform;
} // namespace Platform

class TweenCase;

// One place in the dock. It holds at most one SlotCase, starts that element's moves towards its
// anchor ("Slotable Position", a child at `offset`), gives a resting element its drawing order,
// and plays the colour flash of its background when the row closes up.
class SlotBehavior : public Platform::Component
{
public:
    static constexpr float COLOR_RESTORE_TIME = 0.15f;
    static constexpr float MOVE_TIME = 0.1f;

    // The authored parts of a slot; a temporary slot has none.
    struct Parts
    {
        Platform::Transform* visuals = nullptr;
        Platform::SpriteRenderer* backImage = nullptr;
        Platform::SpriteRenderer* outlineImage = nullptr;
    };

    SlotBehavior() = default;
    explicit SlotBehavior(Parts parts, glm::vec3 offset = glm::vec3(0.0f)) : offset(offset), parts(parts) {}

    // Authored offset of the anchor from the slot.
    glm::vec3 offset{0.0f};

    // Places the slot (local position), scales its visuals uniformly and sets the drawing order of
    // the element that will rest here.
    void Init(const glm::vec3& localPosition, float visualsScale, int sortOrder);
    // Makes this an invisible temporary slot whose anchor stands at `anchorPosition` (world).
    void InitTemp(const glm::vec3& anchorPosition, int sortOrder);

    Platform::Transform* SlotablePos() const
    {
        return slotablePos.Get() ? &slotablePos->GetTransform() : nullptr;
    }
    // The anchor's world position (the slot's own when it has no anchor).
    glm::vec3 AnchorPosition() const;
    SlotCase* Case() const { return slotCase.get(); }
    const SlotCase::Ptr& CasePtr() const { return slotCase; }
    bool IsOccupied() const { return slotCase != nullptr; }
    int SpriteSortOrder() const { return spriteSortOrder; }
    bool IsTemp() const { return isTemp; }
    Platform::Transform* Visuals() const { return parts.visuals; }
    Platform::SpriteRenderer* BackImage() const { return parts.backImage; }
    Platform::SpriteRenderer* OutlineImage() const { return parts.outlineImage; }

    // Takes the case and starts its flight to the anchor.
    void Assign(SlotCase::Ptr newCase, bool instant);
    // Takes the case, gives its element this slot's drawing order at once and slides it here.
    void AssingFast(SlotCase::Ptr newCase);
    // Empties the slot and hands back what it held; the element is not touched.
    SlotCase::Ptr TakeCase();
    // Stops the held element's move, removes the element from play and empties the slot.
    void Clear();

    // Flashes the background to `color`: the outline takes the old colour and shrinks away.
    void RestoreColor(const Platform::Color& color);
    // Stops the flash, a white background, outline hidden.
    void ClearColor();

    // Moves the slot to `localPosition` over MOVE_TIME; a resting element follows its anchor, one
    // still on its way is sent on to the anchor's new place.
    void ChangePosition(const glm::vec3& localPosition);
    // Puts the slot at `localPosition` at once, stopping a ChangePosition under way.
    void SetPositionNow(const glm::vec3& localPosition);
    // The slot's scale tween (appear, hide, extra slot), kept so a new one replaces it.
    void SetScaleTween(std::shared_ptr<TweenCase> tween);
    void SetScaleNow(float scale);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Routine FollowRoutine(std::weak_ptr<SlotCase> held);
    void StopFollow();
    void StopPositionTween();

    Parts parts;
    Platform::WeakRef<Platform::GameObject> slotablePos;
    SlotCase::Ptr slotCase;
    std::shared_ptr<TweenCase> colorCase;
    std::shared_ptr<TweenCase> positionCase;
    std::shared_ptr<TweenCase> scaleCase;
    Platform::RoutineHandle followRoutine;
    int spriteSortOrder = 0;
    bool isTemp = false;
};

} // namespace Orchardine
