#pragma once

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orchardine::Testing
{

// A fresh engine on a manual clock (1/60 s a frame) and a log capture, for every test. As the game's
// main loop does, every frame hands out the answers of the shared HTTP client.
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Log::SetConsoleEnabled(false);
        Platform::EngineSettings settings;
        settings.manualClock = true;
        engine = std::make_unique<Platform::Engine>(settings);
        engine->beforeUpdate.Subscribe([] { Platform::HttpClient::Poll(); });
    }

    void TearDown() override
    {
        engine.reset();
        Platform::Time::SetWallClock(nullptr);
        Platform::Time::SetTimeScale(1.0f);
        Platform::Log::SetConsoleEnabled(true);
    }

    void Frames(long count) { engine->RunFrames(count); }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds)
    {
        long count = static_cast<long>(seconds * 60.0 + 0.5);
        engine->RunFrames(count);
    }

    std::unique_ptr<Platform::Engine> engine;
    Platform::LogCapture log;
};

} // namespace Orchardine::Testing
