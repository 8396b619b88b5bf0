#pragma once

#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "platform/core/Component.h"

namespace Orchardine
{

// A scene component that loops a tween of one property of its object while it is enabled. The loop
// runs between the property's value when the component first started (the origin) and the authored
// `target`: towards the target with `To`, from it back to the origin with `From`. It plays
// `loopAmount` legs of `duration` seconds after `delay`: each leg starts over (`Repeat`), runs the
// way back of the one before (`Yoyo`) or carries on from where it ended (`Increment`). Disabling
// stops it where it is; enabling again starts over from the first leg.
class TweenBehavior : public Platform::Component
{
public:
    enum class LoopType
    {
        Repeat = 0,
        Yoyo = 1,
        Increment = 2
    };
    enum class Type
    {
        From = 0,
        To = 1
    };

    // Authored
    float duration = 1.0f; // seconds a leg
    float delay = 0.0f;    // seconds before the first leg
    Ease::Type easing = Ease::Type::Linear;
    bool hasCustomCurve = false;
    AnimationCurve customCurve; // the easing when `hasCustomCurve`
    int loopAmount = -1;        // legs to play (0 plays one); negative loops until disabled
    LoopType loopType = LoopType::Repeat;
    Type type = Type::To;
    bool unscaledTime = false; // real time, so that the loop also plays under a pausing pop-up

    // The running loop's tween, or none.
    const TweenCase::Ptr& LoopTween() const { return loopTween; }
    // The leg being played, from 0.
    int CurrentLoop() const { return loop; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Remembers the property's current value as the origin; false when the object has nothing to
    // animate (the loop does not start).
    virtual bool CaptureOrigin() = 0;
    // Whether the animated component still exists (the object's own placement always does).
    virtual bool HasTarget() const { return true; }
    // Writes the value of leg `leg` at progress `t`: 0 where the leg starts, 1 where it ends (eased,
    // and already turned round for a `Yoyo` leg on its way back).
    virtual void ApplyLoop(int leg, float t) = 0;

private:
    class LoopCase;

    void Play();
    void Apply(TweenCase& leg);
    // The exact end of the current leg; starts the next one when there is one (so completing the
    // loop's tween ends only the leg being played).
    void EndLeg(TweenCase& leg);
    bool IsWayBack() const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    TweenCase::Ptr loopTween;
    int loop = 0;
    bool started = false;
    bool captured = false;
};

} // namespace Orchardine
