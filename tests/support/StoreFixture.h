#pragma once

#include "core/runtime/TimeUtils.h"
#include "core/save/SaveController.h"
#include "core/save/SaveInitModule.h"
#include "core/tween/TweenFixture.h"
#include "platform/storage/PersistentDataPath.h"
#include "support/TempDir.h"

#include <chrono>

namespace Orchardine::Testing
{

// The start-up object as the game has it: the tween runner and a loaded save store on a temporary
// data folder, with a wall clock that only the test moves.
class StoreFixture : public TweenFixture
{
protected:
    // 2024-06-11 10:00:00 UTC.
    static constexpr std::chrono::seconds START{1718100000};

    void SetUp() override
    {
        TweenFixture::SetUp();
        Platform::PersistentDataPath::SetOverride(folder.Path());
        Platform::Time::SetWallClock([this] { return wallClock; });
        bool loaded = false;
        saveModule.Run(*host, [&] { loaded = true; });
        ASSERT_TRUE(loaded);
    }

    void TearDown() override
    {
        Platform::GameObject::Destroy(host);
        Frames(1);
        Platform::PersistentDataPath::SetOverride({});
        TweenFixture::TearDown();
    }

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
    SaveInitModule saveModule;
};

} // namespace Orchardine::Testing
