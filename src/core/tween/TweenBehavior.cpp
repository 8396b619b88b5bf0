#include "core/tween/TweenBehavior.h"

#include "core/tween/TweenExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <memory>

namespace Orchardine
{

// One leg at a time: at its end the behaviour either restarts it as the next leg or lets it finish.
class TweenBehavior::LoopCase final : public TweenCase
{
public:
    explicit LoopCase(TweenBehavior& owner) : owner(&owner) {}
    bool Validate() override
    {
        TweenBehavior* behavior = owner.Get();
        return behavior && behavior->HasTarget();
    }
    Platform::GameObject* ParentObject() const override
    {
        TweenBehavior* behavior = owner.Get();
        return behavior ? &behavior->GetGameObject() : nullptr;
    }
    void Invoke(float) override
    {
        if (TweenBehavior* behavior = owner.Get()) behavior->Apply(*this);
    }
    void DefaultComplete() override
    {
        if (TweenBehavior* behavior = owner.Get()) behavior->EndLeg(*this);
    }

private:
    Platform::WeakRef<TweenBehavior> owner;
};

void TweenBehavior::Start()
{
    started = true;
    Play();
}

void TweenBehavior::OnEnable()
{
    // The first run waits for Start, so that the authored values set after creation count.
    if (started) Play();
}

void TweenBehavior::OnDisable()
{
    TweenExtensions::KillActive(loopTween);
    loopTween.reset();
}

void TweenBehavior::Play()
{
    TweenExtensions::KillActive(loopTween);
    if (!captured && !(captured = CaptureOrigin())) return;
    loop = 0;
    ApplyLoop(loop, 0.0f);
    loopTween = TweenCase::Make<LoopCase>(*this);
    if (hasCustomCurve)
        loopTween->SetCurveEasing(customCurve);
    else
        loopTween->SetEasing(easing);
    loopTween->Configure(duration, delay, unscaledTime, UpdateMethod::Frame).StartTween();
}

void TweenBehavior::Apply(TweenCase& leg)
{
    ApplyLoop(loop, leg.Interpolate(IsWayBack() ? 1.0f - leg.State() : leg.State()));
}

void TweenBehavior::EndLeg(TweenCase& leg)
{
    ApplyLoop(loop, IsWayBack() ? 0.0f : 1.0f);
    if (leg.IsKilling() || (loopAmount >= 0 && loop + 1 >= std::max(loopAmount, 1))) return;
    ++loop;
    leg.SetDelay(0); // the delay comes before the first leg only
    leg.Restart();
}

} // namespace Orchardine
