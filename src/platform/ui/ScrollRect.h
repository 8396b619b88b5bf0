#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRect.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

// A scroll view: dragging moves `content` (a child of the viewport) inside `viewport` (this
// object's rectangle unless set). After the release the content glides on and slows down
// (inertia), and when it was pulled past its edges it springs back (elastic) or never goes past
// them (clamped). Scrolling runs in unscaled time. The viewport wants a RectMask2D to clip the
// content and a graphic that takes the pointer where the content has none.
class ScrollRect : public Component, public IDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* value) { viewport = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    // Seconds the spring back takes, roughly.
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    // The share of the speed left after one second of gliding.
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }

    // Canvas units per second.
    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value) { velocity = value; }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    // 0 at the bottom (left) end of the content, 1 at the top (right) end.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

    // The normalised position after every change of the content's place.
    Event<glm::vec2>& OnValueChanged() { return onValueChanged; }

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate() override;

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

private:
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedPosition(int axis, float value);
    static float RubberDelta(float overStretching, float viewSize);

    WeakRef<RectTransform> content;
    WeakRef<RectTransform> viewport;
    Event<glm::vec2> onValueChanged;
    glm::vec2 velocity{0.0f};
    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 previousPosition{0.0f};
    UIRect viewBounds;
    UIRect contentBounds;
    UIRect previousViewBounds;
    UIRect previousContentBounds;
};

} // namespace Orchardine::Platform
