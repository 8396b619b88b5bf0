#pragma once

#include "core/runtime/TimeUtils.h"
#include "core/save/SaveController.h"
#include "core/save/SaveInitModule.h"
#include "core/tween/TweenInitModule.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PersistentDataPath.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <chrono>

namespace Orchardine::Testing
{

// The start-up object as the game has it: a tween runner and a loaded save store on a temporary
// data folder, on an engine whose frames may be long (a step can jump a whole timer tick), with a
// wall clock that only the test moves.
class StoreFixture : public EngineFixture
{
protected:
    // 2024-06-11 10:00:00 UTC.
    static constexpr std::chrono::seconds START{1718100000};

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine.reset();
        Platform::EngineSettings settings;
        settings.manualClock = true;
        settings.maximumDeltaTime = 1.0f;
        engine = std::make_unique<Platform::Engine>(settings);
        Platform::PersistentDataPath::SetOverride(folder.Path());
        Platform::Time::SetWallClock([this] { return wallClock; });
        startup = Platform::GameObject::Create("Initializer");
        tweenModule.Init(*startup);
        bool loaded = false;
        saveModule.Run(*startup, [&] { loaded = true; });
        ASSERT_TRUE(loaded);
    }

    void TearDown() override
    {
        if (startup) Platform::GameObject::Destroy(startup);
        Frames(1);
        Platform::PersistentDataPath::SetOverride({});
        EngineFixture::TearDown();
    }

    // One frame of `seconds` of game and real time.
    void Step(double seconds) { engine->RunFrame(seconds); }
    // Moves the wall clock (the game's frames do not move it).
    void MoveClock(double seconds)
    {
        wallClock += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    static DateTime Now() { return TimeUtils::Now(); }
    static TimeSpan Seconds(double seconds) { return TimeUtils::Seconds(seconds); }

    std::chrono::system_clock::time_point wallClock{START};
    TempDir folder;
    Platform::GameObject* startup = nullptr;
    SaveInitModule saveModule;
    TweenInitModule tweenModule;
};

} // namespace Orchardine::Testing
