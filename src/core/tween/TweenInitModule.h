#pragma once

#include "core/startup/InitModule.h"
#include "core/tween/CustomEasingFunction.h"
#include "platform/core/GameObject.h"

#include <string_view>
#include <vector>

namespace Orchardine
{

class Tween;

// The tween engine's start-up module: the authored holder capacities and named custom curves, and
// the start-up step that creates the runner on the start-up object.
class TweenInitModule : public InitModule
{
public:
    static constexpr std::string_view REGISTRATION_PATH = "Tween";
    static constexpr bool IS_CORE = true;
    static constexpr int ORDER = 800;

    std::string ModuleName() const override { return "Tween"; }

    // Finishes at once: adds a runner to `host`, gives it holders of the authored capacities (which
    // also keeps `host` across scene loads) and registers the custom curves.
    Tween* Init(Platform::GameObject& host) const;
    Platform::Routine InitAsync(Platform::GameObject& owner) override;

    static std::vector<CustomEasingFunction> DefaultCustomEasingFunctions();

    // The authored curves; by default the dock's two: "Dock Easing" (a match's vanish: a small swell,
    // then a quickening shrink) and "Dock Rotation Easing" (a landed tile swinging upright, just past
    // it and back).
    std::vector<CustomEasingFunction> customEasingFunctions = DefaultCustomEasingFunctions();
    int tweensUpdateCount = 300;
    int tweensFixedUpdateCount = 30;
    int tweensLateUpdateCount = 0;
};

} // namespace Orchardine
