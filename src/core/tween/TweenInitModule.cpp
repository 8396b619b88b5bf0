/*
 * Brings up the tween engine: puts a runner on the given object, sizes its holders and registers
 * the named curves.
 */
#include "core/tween/TweenInitModule.h"

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"

namespace Orchardine
{

// Values outside 0 to 1 are deliberate overshoot: at −0.16, a scale going from 1 to 0 is 1 + (0 −
// 1) × −0.16 = 1.16.
std::vector<CustomEasingFunction> TweenInitModule::DefaultCustomEasingFunctions()
{
    // Keys: time, value, in tangent, out tangent.
    return {
        CustomEasingFunction(
            "Dock Easing",
            AnimationCurve{{0.0f, 0.0f, 0.0f, -1.2f}, {0.3f, -0.16f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.8f, 0.0f}}),
        CustomEasingFunction(
            "Dock Rotation Easing",
            AnimationCurve{{0.0f, 0.0f, 0.0f, 3.2f}, {0.55f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}),
    };
}

Tween* TweenInitModule::Init(Platform::GameObject& host) const
{
    Tween* runner = host.AddComponent<Tween>();
    runner->Init(tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount);
    Ease::Init(customEasingFunctions);
    return runner;
}

} // namespace Orchardine

namespace Orchardine
{

Platform::Routine TweenInitModule::InitAsync(Platform::GameObject& owner)
{
    Init(owner);
    // Makes this a coroutine, although it never waits.
    co_return;
}

} // namespace Orchardine
