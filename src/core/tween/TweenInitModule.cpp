#include "core/tween/TweenInitModule.h"

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"

namespace Orchardine
{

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
    co_return;
}

} // namespace Orchardine
