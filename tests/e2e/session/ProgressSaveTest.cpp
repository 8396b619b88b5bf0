#include "e2e/session/GameTest.h"

#include "e2e/support/SaveOnDisk.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIMainMenu.h"

namespace Orchardine::Testing
{

namespace
{
// Level progress that must survive a restart of the game on the same data folder.
class ProgressSaveTest : public GameTest
{
protected:
    void Launch()
    {
        session.reset();
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
    }

    void PlayFromTheMenu()
    {
        ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
        ASSERT_TRUE(WaitForBoardInput());
    }

    void WinAndPress(const std::string& button)
    {
        ASSERT_TRUE(PlayToWin(20.0));
        ASSERT_TRUE(Press(button));
    }

    nlohmann::ordered_json LevelRecordOnDisk()
    {
        WaitForSaveWrites();
        SaveOnDisk save = SaveOnDisk::Read(data.Path());
        EXPECT_TRUE(save.read) << save.problem;
        return save.Record("level");
    }
};
} // namespace

// Beyond the authored levels a random one is played; the choice is saved, so the same level comes
// back after a restart.
TEST_F(ProgressSaveTest, RandomLevelBeyondTheAuthoredOnesIsKeptAcrossARestart)
{
    UseLevels({FixtureAssets::ThreeTileLevel(), FixtureAssets::FlatLevel(3, 2, 2)});
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    ASSERT_NO_FATAL_FAILURE(WinAndPress(UIComplete::NEXT_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    ASSERT_NO_FATAL_FAILURE(WinAndPress(UIComplete::HOME_BUTTON));
    ASSERT_TRUE(ReachMenu());
    ASSERT_EQ(LevelController::MaxReachedLevelIndex(), 2);

    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    ASSERT_EQ(LevelController::LoadedLevelIndex(), 2);
    ASSERT_TRUE(LevelController::Save()->IsPlayingRandomLevel);
    const int chosen = LevelController::Save()->RealLevelIndex;
    const size_t tiles = LevelController::GetBoardTiles().size(); // 3 or 6: which level it is
    nlohmann::ordered_json record = LevelRecordOnDisk();
    EXPECT_EQ(record.value("IsPlayingRandomLevel", false), true);
    EXPECT_EQ(record.value("RealLevelIndex", -1), chosen);

    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 2);
    EXPECT_EQ(LevelController::Save()->RealLevelIndex, chosen);
    EXPECT_EQ(LevelController::GetBoardTiles().size(), tiles);
}

// Without infinite levels, going on from the last authored level clamps the progress to it and
// returns to the menu; the clamp is saved, so a restart plays the last level, not a random one.
TEST_F(ProgressSaveTest, ClampAtTheLastLevelOfAFiniteDatabaseIsKeptAcrossARestart)
{
    assets = std::make_unique<FixtureAssets>(
        std::vector<nlohmann::ordered_json>{FixtureAssets::ThreeTileLevel()},
        FixtureAssets::Edits{{"game/GameData.json",
                              [](nlohmann::ordered_json& gameData) { gameData["infiniteLevels"] = false; }}});
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    ASSERT_NO_FATAL_FAILURE(WinAndPress(UIComplete::NEXT_BUTTON));
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(LevelController::MaxReachedLevelIndex(), 0);
    EXPECT_EQ(LevelRecordOnDisk().value("MaxReachedLevelIndex", -1), 0);

    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 0);
    EXPECT_FALSE(LevelController::Save()->IsPlayingRandomLevel);
}

} // namespace Orchardine::Testing
