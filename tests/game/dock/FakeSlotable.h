#pragma once

#include "core/tween/TransformTweenCases.h"
#include "game/level/dock/ISlotable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace Orchardine::Testing
{

// A kind of element; two elements are alike when they share the Kind object.
struct Kind
{
    char name;
    int id; // UniqueElementID; kinds may share one
};

// A dock element without a board: it flies and slides with real tweens to where the target stands
// when the move starts, and records what the dock asked of it.
class FakeSlotable : public Platform::Component, public ISlotable
{
public:
    static constexpr float FLIGHT_TIME = 0.2f;
    static constexpr float SLIDE_TIME = 0.15f;

    FakeSlotable(const Kind& kind, Platform::Transform& visuals) : kind(&kind), visuals(&visuals) {}

    void Clear() override
    {
        ++clears;
        GetGameObject().SetActive(false);
    }
    void SubmitMove(Platform::Transform& target, const glm::vec3& scale, SimpleCallback onFinish) override
    {
        ++flights;
        dockScale = scale;
        TransformTweenCases::DOMove(GetTransform(), target.Position(), FLIGHT_TIME)
            ->OnComplete(std::move(onFinish));
    }
    void SubmitMove(const glm::vec3& targetPosition, const glm::vec3& scale, SimpleCallback onFinish) override
    {
        ++flights;
        dockScale = scale;
        TransformTweenCases::DOMove(GetTransform(), targetPosition, FLIGHT_TIME)
            ->OnComplete(std::move(onFinish));
    }
    void DockShuffleMove(Platform::Transform& target, SimpleCallback onFinish) override
    {
        ++slides;
        TransformTweenCases::DOMove(GetTransform(), target.Position(), SLIDE_TIME)
            ->OnComplete(std::move(onFinish));
    }
    void SetSortingOrder(int order) override { sortingOrder = order; }
    bool IsSameType(const ISlotable* other) const override
    {
        auto* fake = dynamic_cast<const FakeSlotable*>(other);
        return fake && fake->kind == kind;
    }
    void MatchAnimation(float delay) override { matchDelays.push_back(delay); }
    int UniqueElementID() const override { return kind->id; }
    Platform::Transform& GetTransform() const override { return Component::GetTransform(); }
    Platform::Transform& VisualsTransform() const override { return *visuals; }

    char Name() const { return kind->name; }

    const Kind* kind;
    Platform::Transform* visuals;
    int clears = 0;
    int flights = 0;
    int slides = 0;
    int sortingOrder = 0;
    glm::vec3 dockScale{0.0f};
    std::vector<float> matchDelays;
};

} // namespace Orchardine::Testing
