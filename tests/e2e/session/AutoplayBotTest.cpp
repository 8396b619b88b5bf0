#include "e2e/session/GameTest.h"

#include "game/app/AutoplayBot.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"

namespace Orchardine::Testing
{
using namespace Platform;

using AutoplayBotTest = GameTest;

// The bot plays through the same taps as a player: it must not waste them on tiles whose effect
// refuses a tap (a crate or ice that is uncovered but still closed), and it still wins.
TEST_F(AutoplayBotTest, WinsALevelOfCratesAndIceWithoutARefusedTap)
{
    UseLevels({FixtureAssets::EffectsLevel()});
    LaunchOptions options;
    options.autoplay = true;
    ASSERT_NO_FATAL_FAILURE(StartGame(options));
    auto* recorder = dynamic_cast<NullAudioBackend*>(&AudioOutput::Backend());
    ASSERT_NE(recorder, nullptr);
    const int refusedBefore = recorder->CountPlays("tile_click_blocked");

    ASSERT_TRUE(session->StepUntil(
        [] { return LevelController::Save() && LevelController::Save()->MaxReachedLevelIndex >= 1; }, 60.0))
        << "board left: " << LevelController::GetBoardTiles().size();
    EXPECT_EQ(recorder->CountPlays("tile_click_blocked") - refusedBefore, 0);
    EXPECT_GE(session->Bot()->Taps(), 24 + 1); // every tile, and the menu's play button
}

} // namespace Orchardine::Testing
