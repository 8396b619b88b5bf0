/*
 * Drives the level map through whole engine frames with a simulated pointer and checks which
 * chunks it loads, where it stops and when it glides. A test sets `reached`, `amount` or
 * `infinite`, calls Make to build the canvas, a pop-up page and the map, and then shows the map.
 * Pointer and Drag feed InputActions and run the frames, and the results are read back from the
 * loaded chunks. Heights are fractions of the screen from its bottom edge, so 0.4 is 768 of the
 * 1920 pixels.
 */
#include "game/map/MapBehavior.h"

#include "core/tween/TweenExtensions.h"
#include "core/tween/TweenInitModule.h"
#include "core/ui/UIController.h"
#include "core/ui/UIPage.h"
#include "game/input/InputController.h"
#include "game/map/MapChunkBehavior.h"
#include "game/map/MapLevelBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputActions.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <cmath>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// Reports itself opened and closed from within OnShow and OnHide, so a test need not run frames
// for an animation before the map reacts.
class Popup : public UIPage
{
public:
    bool IsPopup() const override { return true; }
    void Init() override {}
    void OnShow() override { NotifyOpened(); }
    void OnHide() override { NotifyClosed(); }
};

// A chunk template of `count` buttons, 260 picture pixels apart on a picture `width` wide (the map
// scales it to its width), the first 130 above the bottom edge.
MapChunkData Chunk(int count, float width = 1080.0f)
{
    MapChunkData chunk;
    chunk.name = std::to_string(count);
    // Picture pixels per map unit. A picture 540 wide gives 0.5, so its buttons are 130 pixels
    // apart and come out at 260 again once the map scales the chunk by 2.
    const float unit = width / 1080.0f;
    chunk.size = {width, 260.0f * count * unit};
    // y counts down from the picture's top edge while levels count up from the bottom. With ten
    // buttons at full width the picture is 2600 high, the first button is at 2470 and the last at
    // 130.
    for (int i = 0; i < count; ++i)
        chunk.levels.push_back({width * 0.5f, chunk.size.y - (130.0f + 260.0f * i) * unit});
    chunk.bottom = "map/map_start";
    chunk.bottomPosition = {width * 0.5f, chunk.size.y + 100};
    chunk.bottomSize = {width, 200};
    return chunk;
}

// The map on a screen of 1080 x 1920 pixels (one canvas unit a pixel), with a pop-up page, the
// pointer reader and a tween runner. A test sets the templates and the progress, then shows it.
class MapBehaviorTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The pointer state is static and would otherwise carry over from the test before.
        InputActions::Reset();
        // The glide and the spring back from a stop are tweens, so the map needs a runner to move
        // them on.
        runner = tweenModule.Init(*GameObject::Create("Start-up"));
        GameObject::Create("Input")->AddComponent<InputController>();
    }

    void TearDown() override
    {
        InputActions::Reset();
        EngineFixture::TearDown();
    }

    // Set `infinite` before this call, since its value is copied here. `reached` and `amount` are
    // read through callbacks, so the map sees their value at the time it asks.
    void Make(std::vector<MapChunkData> chunks, int screenWidth = 1080, bool adjust = true)
    {
        Screen::SetSize(screenWidth, 1920);
        GameObject* root = GameObject::Create("UI");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->SetFitToScreen(false); // one unit a pixel
        auto* controller = root->AddComponent<UIController>();
        GameObject* page = GameObject::Create("Popup", &root->GetTransform());
        page->AddComponent<RectTransform>();
        page->AddComponent<Canvas>();
        page->AddComponent<GraphicRaycaster>();
        popup = page->AddComponent<Popup>();

        GameObject* object = GameObject::Create("Map", &root->GetTransform());
        object->AddComponent<RectTransform>()->Stretch();
        // The data is complete before the templates are made, because each is made from its chunk
        // together with the whole data. `chunks` is empty of use after the move, hence the loop
        // over data.chunks.
        data.chunks = std::move(chunks);
        data.adjustForWideScreenes = adjust;
        MapBehavior::References references;
        references.data = data;
        for (const MapChunkData& chunk : data.chunks)
            references.chunks.push_back(MapChunkTemplate::Make(chunk, data));
        references.infiniteLevels = infinite;
        references.maxLevelReached = [this] { return reached; };
        references.amountOfLevels = [this] { return amount; };
        map = object->AddComponent<MapBehavior>(std::move(references));
        controller->Init();
        controller->InitPages();
    }

    // One frame with the pointer at `height` (a fraction of the screen from the bottom).
    void Pointer(float height, bool press = false, bool release = false)
    {
        // The events go in between BeginFrame and RunFrame, so the frame that runs sees them as
        // its own.
        InputActions::BeginFrame();
        // x stays in the middle of a 1080-pixel screen, as the map scrolls only up and down.
        glm::vec2 at{540.0f, height * 1920.0f};
        InputActions::MovePointer(at);
        if (press) InputActions::PressAt(at);
        if (release) InputActions::ReleaseAt(at);
        engine->RunFrame();
    }
    // Presses at `from`, moves in `steps` frames to `to` and releases there in the last one.
    void Drag(float from, float to, int steps = 10, bool release = true)
    {
        Pointer(from, true);
        // The last movement and the release share a frame, so the map is let go while it moves and
        // may glide. From 0.5 to 0.3 in 5 steps is 0.04 a frame. With `release` false the pointer
        // is still down afterwards.
        for (int i = 1; i <= steps; ++i)
            Pointer(from + (to - from) * float(i) / float(steps), false, release && i == steps);
    }

    MapChunkBehavior* ChunkNumber(int id) const
    {
        for (MapChunkBehavior* chunk : map->LoadedChunks())
            if (chunk->ChunkId() == id) return chunk;
        // Null means that the chunk is not loaded, which the tests use to check loading itself.
        return nullptr;
    }
    static MapLevelBehavior* Level(MapChunkBehavior& chunk, int index)
    {
        return chunk.levels[static_cast<std::size_t>(index)].Get();
    }
    // Where the button is drawn, as a fraction of the view's height from its bottom edge.
    float DrawnHeight(MapChunkBehavior& chunk, const MapLevelBehavior& level) const
    {
        float chunkY = chunk.GetGameObject().GetComponent<RectTransform>()->AnchoredPosition().y;
        float levelY = level.GetGameObject().GetComponent<RectTransform>()->AnchoredPosition().y;
        // Anchored positions count from the middle of the view, hence the 0.5, and a button's
        // offset grows with its chunk's scale. A chunk at -192 with the button at 0 gives -0.1 +
        // 0.5 = 0.4.
        return (chunkY + levelY * chunk.GetTransform().LocalScale().y) / 1920.0f + 0.5f;
    }
    // The loaded chunks run from the lowest to the highest without a gap in ids, level numbers or
    // height: a chunk that starts at 10 with 12 levels is followed by one that starts at 22. Fewer
    // than two chunks pass unchecked.
    void ExpectConsecutive() const
    {
        const auto& chunks = map->LoadedChunks();
        for (std::size_t i = 1; i < chunks.size(); ++i)
        {
            EXPECT_EQ(chunks[i]->ChunkId(), chunks[i - 1]->ChunkId() + 1);
            EXPECT_EQ(chunks[i]->StartLevelCount(),
                      chunks[i - 1]->StartLevelCount() + chunks[i - 1]->LevelsCount());
            EXPECT_NEAR(chunks[i]->Position(), chunks[i - 1]->Position() + chunks[i - 1]->AdjustedHeight(),
                        1e-4);
        }
    }

    TweenInitModule tweenModule;
    Tween* runner = nullptr;
    // Kept after Make so that tests can compare the buttons' colours with it.
    MapData data;
    MapBehavior* map = nullptr;
    Popup* popup = nullptr;
    // Index of the current level, counted from 0: with 25 the button numbered 26 is current and
    // those below it are open.
    int reached = 0;
    // With 25 the levels 0 to 24 exist, and buttons from index 25 on are hidden unless `infinite`
    // is set.
    int amount = 100;
    bool infinite = false;
};
} // namespace

TEST_F(MapBehaviorTest, FirstStartShowsChunkZeroWithLevelOneCurrentAndTheRestLocked)
{
    Make({Chunk(10)});
    map->Show();
    MapChunkBehavior* chunk = map->LowestLoadedChunk();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->ChunkId(), 0);
    EXPECT_LE(chunk->Position(), 0.2f + 1e-5f) << "chunk 0 rests no higher than 0.2";
    // The first button is 130 of 1920 pixels, about 0.07, above the chunk's lower edge. With that
    // edge at 0.2 at most, the button is at about 0.27: the bottom stop wins over the 0.4 at which
    // the current level is otherwise placed.
    EXPECT_LT(chunk->Position() + chunk->CurrentLevelPosition(), 0.4f) << "level 1 stays below 0.4";
    EXPECT_TRUE(chunk->bottom.Get()->ActiveSelf());
    for (int i = 0; i < 10; ++i)
    {
        MapLevelBehavior* level = Level(*chunk, i);
        EXPECT_EQ(level->levelNumber.Get()->GetText(), std::to_string(i + 1));
        const bool current = i == 0;
        EXPECT_EQ(level->innerCircle.Get()->GetColor(),
                  current ? data.colors.reachedCircle : data.colors.closedCircle);
        EXPECT_EQ(level->levelNumber.Get()->GetColor(),
                  current ? data.colors.reachedText : data.colors.closedText);
        EXPECT_EQ(level->button.Get()->GetGameObject().ActiveSelf(), current)
            << "a locked level cannot be tapped";
    }
    EXPECT_TRUE(map->IsScrollEnabled());
}

TEST_F(MapBehaviorTest, NumbersChunksAcrossTemplatesOfTenAndTwelveButtons)
{
    // The templates take turns: chunk 0 has levels 0 to 9, chunk 1 has 10 to 21 and chunk 2 has 22
    // to 31. Level 25 is therefore button 3 of chunk 2.
    reached = 25;
    Make({Chunk(10), Chunk(12)});
    map->Show();
    MapChunkBehavior* current = ChunkNumber(2);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->StartLevelCount(), 22);
    EXPECT_EQ(current->LevelsCount(), 10);
    MapLevelBehavior* level = Level(*current, 3);
    EXPECT_EQ(level->levelNumber.Get()->GetText(), "26");
    EXPECT_EQ(level->innerCircle.Get()->GetColor(), data.colors.reachedCircle);
    EXPECT_EQ(Level(*current, 2)->innerCircle.Get()->GetColor(), data.colors.openedCircle);
    EXPECT_NEAR(current->Position() + current->CurrentLevelPosition(), 0.4f, 1e-4);
    EXPECT_NEAR(DrawnHeight(*current, *level), 0.4f, 1e-4) << "the current level is drawn at 0.4";

    // Dragging the map up brings the chunks below: 10-21 on the 12-button template, then 0-9.
    for (int i = 0; i < 3; ++i)
    {
        // Three pulls of 0.8 move the map up by 2.4 screens. Chunk 1 is 3120 pixels or 1.625
        // screens high, so that is enough to bring chunk 0 into view below it.
        Drag(0.1f, 0.9f, 4, false);
        Pointer(0.9f, false, true); // let go where the drag stopped: no glide
    }
    ASSERT_NE(ChunkNumber(1), nullptr);
    EXPECT_EQ(ChunkNumber(1)->StartLevelCount(), 10);
    EXPECT_EQ(ChunkNumber(1)->LevelsCount(), 12);
    ASSERT_NE(ChunkNumber(0), nullptr);
    EXPECT_EQ(ChunkNumber(0)->StartLevelCount(), 0);
    // The picture below the first level belongs to chunk 0 alone.
    EXPECT_FALSE(ChunkNumber(1)->bottom.Get()->ActiveSelf());
    ExpectConsecutive();
    for (MapChunkBehavior* chunk : map->LoadedChunks())
    {
        // A chunk that has wholly left the range between the two margins must have been unloaded.
        EXPECT_GE(chunk->Position() + chunk->AdjustedHeight(), MapBehavior::BOTTOM_MARGIN);
        EXPECT_LE(chunk->Position(), MapBehavior::TOP_MARGIN);
    }
}

TEST_F(MapBehaviorTest, BottomStopHoldsChunkZeroAndSpringsBack)
{
    Make({Chunk(10)});
    map->Show();
    Drag(0.2f, 0.8f, 12, false);
    MapChunkBehavior* chunk = map->LowestLoadedChunk();
    // The pointer rises by 0.6, but the chunk may follow only from its rest at 0.2 up to 0.3.
    EXPECT_GE(chunk->Position(), 0.2f - 1e-5f);
    EXPECT_LE(chunk->Position(), 0.3f + 1e-5f);
    EXPECT_GT(chunk->Position(), 0.2f + 0.01f) << "the stop gives a little";
    Pointer(0.8f, false, true);
    ASSERT_TRUE(map->RubberCase());
    EXPECT_FLOAT_EQ(map->RubberCase()->Duration(), 0.3f);
    // Slightly longer than the 0.3 seconds of the return, so the tween has ended.
    Seconds(0.35);
    EXPECT_NEAR(chunk->Position(), 0.2f, 1e-5);
}

TEST_F(MapBehaviorTest, TopStopHoldsTheFirstHiddenLevelAndSpringsBackWithoutGlide)
{
    // Chunk 2 has levels 20 to 29, of which 20 to 24 exist, so its button 5 is the first hidden
    // one.
    amount = 25;
    reached = 24;
    Make({Chunk(10)});
    map->Show();
    Seconds(0.5);
    MapChunkBehavior* last = ChunkNumber(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->FirstDisabledLevel(), Level(*last, 5));
    for (int i = 5; i < 10; ++i)
        EXPECT_FALSE(Level(*last, i)->GetGameObject().ActiveSelf()) << "index " << 20 + i;
    for (MapChunkBehavior* chunk : map->LoadedChunks())
    {
        if (chunk->ChunkId() > 2)
        {
            // Chunks above the last one with levels are hidden from their first button on.
            EXPECT_EQ(chunk->FirstDisabledLevel(), Level(*chunk, 0));
        }
    }

    Drag(0.8f, 0.2f, 12, false); // pulls the map down, past the end
    float held = last->FirstDisabledLevelPostion();
    // The top stop works on the first hidden level: it rests at 0.7 and can be pulled down to 0.6
    // at most.
    EXPECT_GE(held, 0.6f - 1e-5f);
    EXPECT_LE(held, 0.7f + 1e-5f);
    Pointer(0.2f, false, true);
    ASSERT_TRUE(map->RubberCase());
    EXPECT_FLOAT_EQ(map->RubberCase()->Duration(), 0.3f) << "the elastic return, not a glide";
    Seconds(0.35);
    EXPECT_NEAR(last->FirstDisabledLevelPostion(), 0.7f, 1e-4);
    EXPECT_FALSE(TweenExtensions::ExistsAndActive(map->RubberCase()));
}

TEST_F(MapBehaviorTest, TopStopRestsWhereTheHiddenLevelIsDrawnOnAScaledChunk)
{
    amount = 25;
    reached = 24;
    Make({Chunk(10, 540.0f)}); // pictures half the map's width: every chunk is scaled by 2
    map->Show();
    Drag(0.8f, 0.3f, 10, true);
    Seconds(0.5);
    MapChunkBehavior* last = ChunkNumber(2);
    ASSERT_NE(last, nullptr);
    // Button 5 is 715 picture pixels above the chunk's lower edge, or 1430 when drawn at scale 2.
    // A stop that left out the scale would miss 0.7 by about 0.37.
    EXPECT_NEAR(DrawnHeight(*last, *last->FirstDisabledLevel()), 0.7f, 1e-3);
}

TEST_F(MapBehaviorTest, InfiniteLevelsHideNothingAndHaveNoTopStop)
{
    infinite = true;
    amount = 25;
    reached = 24;
    Make({Chunk(10)});
    map->Show();
    for (MapChunkBehavior* chunk : map->LoadedChunks())
    {
        EXPECT_FALSE(chunk->HasDisabledLevels());
        for (int i = 0; i < chunk->LevelsCount(); ++i)
            EXPECT_TRUE(Level(*chunk, i)->GetGameObject().ActiveSelf());
    }
    const int highest = map->HighestLoadedChunk()->ChunkId();
    // Each pull moves the map down by 0.8 of a screen, 2.4 in all. A chunk is 2600 pixels or about
    // 1.35 screens high, so a higher one has to be loaded.
    for (int i = 0; i < 3; ++i)
        Drag(0.9f, 0.1f, 4, true);
    EXPECT_GT(map->HighestLoadedChunk()->ChunkId(), highest) << "the map goes on past level 25";
}

TEST_F(MapBehaviorTest, ACurrentLevelBeyondTheLastStillLeavesItsChunkLoaded)
{
    amount = 25;
    reached = 25; // every level won, the list then shortened: the current level is hidden
    Make({Chunk(10)});
    map->Show();
    ASSERT_FALSE(map->LoadedChunks().empty());
    // Level index 25 is button 5 of chunk 2. That button is hidden, yet the map still has to open
    // at its chunk.
    EXPECT_NE(ChunkNumber(2), nullptr);
    ExpectConsecutive();
}

struct GlideCase
{
    // A fraction of the screen's height; positive values move the pointer down.
    float lastFrameMove;
    float seconds; // 0: no glide
};
class MapGlide : public MapBehaviorTest, public ::testing::WithParamInterface<GlideCase>
{
};
TEST_P(MapGlide, LastFrameMovementSetsTheGlideTime)
{
    // Without a top stop, and with the current level far above chunk 0, no spring back can mix
    // with the glide.
    infinite = true;
    reached = 45;
    Make({Chunk(10)});
    map->Show();
    const float move = GetParam().lastFrameMove;
    Pointer(0.5f, true);
    // This earlier movement must not count: with 0.05 in the last frame the glide takes 0.5
    // seconds, not the 0.7 that both movements together would give.
    Pointer(0.5f - 0.02f);
    Pointer(0.5f - 0.02f - move, false, true);
    if (GetParam().seconds == 0)
    {
        EXPECT_FALSE(TweenExtensions::ExistsAndActive(map->RubberCase()));
        return;
    }
    ASSERT_TRUE(TweenExtensions::ExistsAndActive(map->RubberCase()));
    EXPECT_NEAR(map->RubberCase()->Duration(), GetParam().seconds, 1e-5);
    // Adding the start level tells two chunks at the same position apart, in case another chunk
    // has become the lowest by then.
    const float before = map->LowestLoadedChunk()->Position() + map->LowestLoadedChunk()->StartLevelCount();
    Seconds(0.1);
    EXPECT_NE(map->LowestLoadedChunk()->Position() + map->LowestLoadedChunk()->StartLevelCount(), before)
        << "the map glides on";
}
INSTANTIATE_TEST_SUITE_P(Table, MapGlide,
                         ::testing::Values(GlideCase{0.05f, 0.5f}, GlideCase{0.001f, 0.0f},
                                           GlideCase{0.1f, 1.0f}, GlideCase{0.3f, 1.0f},
                                           GlideCase{-0.05f, 0.5f}));

TEST_F(MapBehaviorTest, WideScreensLayTheMapOutAtNineSixteenths)
{
    Make({Chunk(10)}, 1440); // aspect 0.75
    map->Show();
    // 1920 * 0.5625 is 1080, the width of the pictures, so the scale below is 1 although the
    // screen is 1440 wide.
    EXPECT_FLOAT_EQ(map->MapVisibleRectWidth(), 1920.0f * 0.5625f);
    EXPECT_FLOAT_EQ(map->LowestLoadedChunk()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(MapBehaviorTest, WideScreensUseTheirWholeWidthWhenNotAdjusted)
{
    Make({Chunk(10)}, 1440, false);
    map->Show();
    EXPECT_FLOAT_EQ(map->MapVisibleRectWidth(), 1440.0f);
    // The chunk is stretched to the whole screen here, by a third.
    EXPECT_FLOAT_EQ(map->LowestLoadedChunk()->GetTransform().LocalScale().x, 1440.0f / 1080.0f);
}

TEST_F(MapBehaviorTest, APopupEndsTheDragStopsTheGlideAndHoldsInputUntilClosed)
{
    infinite = true;
    reached = 45;
    Make({Chunk(10)});
    map->Show();
    // The pointer stays down, so the pop-up opens in the middle of a drag.
    Drag(0.5f, 0.3f, 5, false);
    EXPECT_TRUE(map->IsMouseDown());
    UIController::ShowPage(popup);
    EXPECT_FALSE(map->IsMouseDown());
    const float held = map->LowestLoadedChunk()->Position();
    // The id is kept as well, because the position alone could belong to another chunk that has
    // become the lowest.
    const int heldChunk = map->LowestLoadedChunk()->ChunkId();
    Drag(0.5f, 0.1f, 5, true);
    EXPECT_EQ(map->LowestLoadedChunk()->ChunkId(), heldChunk);
    EXPECT_FLOAT_EQ(map->LowestLoadedChunk()->Position(), held) << "no input while a pop-up is open";

    UIController::HidePage(popup);
    // 0.02 in the last frame is enough for a glide, which the second opening of the pop-up then
    // has to stop.
    Drag(0.5f, 0.4f, 5, true);
    ASSERT_TRUE(TweenExtensions::ExistsAndActive(map->RubberCase()));
    UIController::ShowPage(popup);
    EXPECT_FALSE(TweenExtensions::ExistsAndActive(map->RubberCase())) << "the glide stops";
}

TEST_F(MapBehaviorTest, HideRemovesChunksFromTheTopAndShowDuringItStartsAfresh)
{
    reached = 19;
    Make({Chunk(10)});
    map->Show();
    const std::size_t shown = map->LoadedChunks().size();
    ASSERT_GE(shown, 2u);
    map->Hide();
    EXPECT_FALSE(map->IsScrollEnabled());
    for (MapChunkBehavior* chunk : map->LoadedChunks())
        EXPECT_FALSE(chunk->GetGameObject().ActiveSelf());
    // Hiding makes the chunks invisible at once but takes them off the list over time; after 0.55
    // seconds one is gone.
    Seconds(0.55);
    EXPECT_EQ(map->LoadedChunks().size(), shown - 1);

    map->Show(); // while the removal is under way
    EXPECT_EQ(map->LoadedChunks().size(), shown);
    for (MapChunkBehavior* chunk : map->LoadedChunks())
        EXPECT_TRUE(chunk->GetGameObject().ActiveSelf()) << "no hidden chunk of before is left";
    ExpectConsecutive();
    // Time enough for a removal that was still running to take away one of the new chunks.
    Seconds(2.0);
    EXPECT_EQ(map->LoadedChunks().size(), shown) << "the old removal is over";
}

TEST_F(MapBehaviorTest, ADragOverAButtonIsNoTap)
{
    reached = 3;
    Make({Chunk(10)});
    map->Show();
    int clicks = 0;
    int listener = MapLevelAbstractBehavior::OnLevelClicked.Subscribe([&](int) { ++clicks; });
    MapLevelBehavior* level = Level(*map->LowestLoadedChunk(), 1);
    // The test calls the click handler itself, so whether a click counts depends only on the
    // pointer movement before it.
    Pointer(0.5f, true);
    Pointer(0.5f, false, true);
    level->OnButtonClicked(); // a tap: pressed and released in place
    Drag(0.3f, 0.5f, 5, true);
    level->OnButtonClicked(); // released after moving the map: a drag
    // The event is static and the listener refers to the local `clicks`, so it has to be removed
    // before the test returns.
    MapLevelAbstractBehavior::OnLevelClicked.Unsubscribe(listener);
    EXPECT_EQ(clicks, 1);
}

} // namespace Orchardine::Testing
