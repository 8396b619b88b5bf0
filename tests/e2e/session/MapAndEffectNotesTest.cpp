#include "e2e/session/GameTest.h"

#include "e2e/support/SaveOnDisk.h"
#include "core/save/SaveController.h"
#include "game/effectintro/EffectIntroSave.h"
#include "game/effectintro/UIEffectIntro.h"
#include "game/map/MapBehavior.h"
#include "game/map/MapChunkBehavior.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIMainMenu.h"

namespace Orchardine::Testing
{

namespace
{
class MapAndEffectNotesTest : public GameTest
{
protected:
    void Launch()
    {
        session.reset();
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
    }
};
} // namespace

// A first start opens the menu over the map at level 1, and a tap on level 1 of the map starts it.
TEST_F(MapAndEffectNotesTest, TheMenuShowsTheMapAtLevelOneAndItsButtonStartsTheLevel)
{
    UseLevels({FixtureAssets::ThreeTileLevel(), FixtureAssets::ThreeTileLevel()});
    ASSERT_NO_FATAL_FAILURE(Launch());
    MapBehavior* map = MapBehavior::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsScrollEnabled());
    ASSERT_FALSE(map->LoadedChunks().empty());
    MapChunkBehavior* first = map->LowestLoadedChunk();
    EXPECT_EQ(first->ChunkId(), 0);
    const float current = first->Position() + first->CurrentLevelPosition();
    EXPECT_GT(current, 0.0f);
    EXPECT_LE(current, 0.4f + 1e-4f);
    EXPECT_NE(map->LevelButton(0), nullptr);

    ASSERT_TRUE(Press("MapLevel1"));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 0);
    EXPECT_FALSE(map->IsScrollEnabled()) << "the map is hidden while a level is played";
    EXPECT_TRUE(Shown<UIGame>());
}

// A level with crates and ice opens a note of each, one after the other, before play; the notes are
// saved as seen and do not come back after a restart.
TEST_F(MapAndEffectNotesTest, ANewEffectIsIntroducedOnceBeforePlay)
{
    UseLevels({FixtureAssets::EffectsLevel(), FixtureAssets::ThreeTileLevel()});
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(Press(UIEffectIntro::CLOSE_BUTTON));
    auto* note = UIController::GetPage<UIEffectIntro>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsPageDisplayed());
    EXPECT_EQ(note->ShownEffect(), TileEffectType::Ice) << "the crate's note came first";
    EXPECT_EQ(ShownText("EffectIntroTitle"), "Ice");
    ASSERT_TRUE(Press(UIEffectIntro::BACKGROUND)) << "a tap anywhere closes the note too";
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_FALSE(note->IsPageDisplayed());

    SaveController::Save(true, false);
    WaitForSaveWrites();
    SaveOnDisk save = SaveOnDisk::Read(data.Path());
    ASSERT_TRUE(save.read) << save.problem;
    EXPECT_EQ(save.Record(EffectIntroSave::KEY).value("shownEffects", nlohmann::ordered_json()),
              nlohmann::ordered_json({"Crate", "Ice"}));

    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_FALSE(UIController::GetPage<UIEffectIntro>()->IsPageDisplayed());
}

} // namespace Orchardine::Testing
