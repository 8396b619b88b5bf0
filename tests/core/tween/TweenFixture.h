#pragma once

#include "core/tween/Tween.h"
#include "core/tween/TweenInitModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <memory>

namespace Orchardine::Testing
{

// An engine on a manual clock that accepts long frames (up to 1 s, so that a step can jump past a
// tween's end) and a tween runner created by the init module with its default capacities.
class TweenFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine.reset();
        Platform::EngineSettings settings;
        settings.manualClock = true;
        settings.maximumDeltaTime = 1.0f;
        engine = std::make_unique<Platform::Engine>(settings);
        ConfigureModule(module);
        host = Platform::GameObject::Create("Start-up");
        runner = module.Init(*host);
    }

    // Lets a test change the authored values before the runner is created.
    virtual void ConfigureModule(TweenInitModule&) {}

    // Runs one frame of `seconds` (the frame holder and the late holder see it whole).
    void Step(double seconds) { engine->RunFrame(seconds); }

    TweenInitModule module;
    Platform::GameObject* host = nullptr;
    Tween* runner = nullptr;
};

} // namespace Orchardine::Testing
