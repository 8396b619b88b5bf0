/*
 * Plays the tile effects through taps: the crate, the ice, the link between two tiles and the
 * hidden kind. Crate and ice react when other tiles are submitted to the dock, so their layouts
 * include free tiles that are there to be tapped. Each scene test loads its own small board over
 * the one from SetUp, keeps pointers to the tiles it follows, and checks effect, pictures, sounds
 * and dock as the taps go on. The link's rotation is checked apart, from a table.
 */
#include "LevelFixture.h"

#include "game/level/effects/IceTileEffect.h"
#include "game/level/effects/LinkedTileEffect.h"
#include "game/level/tile/TileEffect.h"
#include "platform/core/Time.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
// A 3×3 top layer over a 4×4 bottom layer, every cell available.
LevelData Shape()
{
    // Layer 0 is the 3×3 one. It is centred over the larger layer, so its tile at 0 0 covers 1 1
    // below, and its tile at 1 0 covers 1 0 but not 0 0. Cells hold a tile only where LoadFixed
    // lists one.
    return MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "####"}});
}

class TileEffectsTest : public Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        LevelData level = Shape();
        Start({level});
    }

    // A tap, then time for the tile to leave the board (a flying tile still takes taps).
    void TapAndWait(TileBehavior* tile)
    {
        Tap(tile);
        Seconds(0.5);
    }
};
} // namespace

TEST_F(TileEffectsTest, CrateUncoveredByTheTriggeringSubmissionBreaksOnTheNextOne)
{
    // The top tile at 0 0 covers the crate, and 3 3 supplies the second submission. The tile at 3
    // 2 is never tapped, so the board does not run empty before the checks are done.
    LoadFixed(Shape(), {{0, 0, 0, 1}, {1, 1, 1, 2, TileEffectType::Crate}, {3, 3, 1, 3}, {3, 2, 1, 4}});
    TileBehavior* crateTile = Tile(1, 1, 1);
    ASSERT_NE(crateTile->Effect(), nullptr);
    EXPECT_FALSE(crateTile->IconSpriteRenderer()->Enabled()) << "the crate hides the picture";
    EXPECT_EQ(crateTile->BackgroundSpriteRenderer()->GetSprite(), crate);

    // A crate counts a submission only if it was already uncovered when the notice came, so this
    // tap frees the way but leaves the crate closed.
    TapAndWait(Tile(0, 0, 0));
    EXPECT_TRUE(crateTile->IsClickable()) << "the submission uncovered the crate";
    ASSERT_NE(crateTile->Effect(), nullptr) << "but it was still covered when the notice came";
    EXPECT_EQ(Plays("crate_crack_sound"), 0);

    TapAndWait(crateTile);
    EXPECT_EQ(Plays("tile_click_blocked"), 1) << "a closed crate cannot be picked";

    TapAndWait(Tile(3, 3, 1));
    EXPECT_EQ(crateTile->Effect(), nullptr);
    EXPECT_EQ(Plays("crate_crack_sound"), 1);
    EXPECT_TRUE(crateTile->IconSpriteRenderer()->Enabled());
    EXPECT_NE(crateTile->BackgroundSpriteRenderer()->GetSprite(), crate);

    TapAndWait(crateTile);
    EXPECT_TRUE(crateTile->IsSubmitted());
}

TEST_F(TileEffectsTest, IceCracksOneStagePerSubmissionAndBreaksOnTheLast)
{
    // The three plain tiles are free from the start and supply one hit each, as many as the ice
    // has pictures.
    LoadFixed(Shape(), {{3, 0, 1, 2, TileEffectType::Ice}, {3, 3, 1, 3}, {3, 2, 1, 4}, {0, 3, 1, 5}});
    TileBehavior* iced = Tile(3, 0, 1);
    auto* ice = dynamic_cast<IceTileEffect*>(iced->Effect());
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->IceSpriteRenderer()->GetSprite(), iceStages[0]);
    // One step above the icon puts the ice over the tile's own picture.
    EXPECT_EQ(ice->IceSpriteRenderer()->SortingOrder(), iced->IconSpriteRenderer()->SortingOrder() + 1);

    TapAndWait(Tile(3, 3, 1));
    EXPECT_EQ(ice->Stage(), 1);
    EXPECT_EQ(ice->IceSpriteRenderer()->GetSprite(), iceStages[1]);
    // A refused tap is no submission, so it adds no hit: the ice goes on to its last picture only
    // with the next free tile.
    TapAndWait(iced);
    EXPECT_FALSE(iced->IsSubmitted()) << "frozen tiles cannot be picked";
    TapAndWait(Tile(3, 2, 1));
    EXPECT_EQ(ice->IceSpriteRenderer()->GetSprite(), iceStages[2]);
    // The last picture does not mean that the tile is free; it stays until one more hit arrives.
    ASSERT_EQ(iced->Effect(), ice);
    TapAndWait(Tile(0, 3, 1));
    EXPECT_EQ(iced->Effect(), nullptr) << "the third hit of three stages frees the tile";
    EXPECT_EQ(Plays("ice_crack_sound"), 3);

    TapAndWait(iced);
    EXPECT_TRUE(iced->IsSubmitted());
}

TEST_F(TileEffectsTest, LinkedTilesSendTheMatchCompletingTileFirst)
{
    // A (kind 0) is linked to its only neighbour B (kind 1); the top tile T covers B alone.
    LoadFixed(Shape(),
              {{0, 0, 1, 0, TileEffectType::Link}, {1, 0, 1, 1}, {1, 0, 0, 5}, {3, 3, 1, 0}, {3, 2, 1, 0}});
    TileBehavior* a = Tile(0, 0, 1);
    TileBehavior* b = Tile(1, 0, 1);
    // Only A's entry names the link. The partner is found at load time and gets the same effect
    // object, so either tile leads to it.
    auto* link = dynamic_cast<LinkedTileEffect*>(a->Effect());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(b->Effect(), link) << "both tiles share one copy";
    EXPECT_EQ(link->SecondLinkedTile(), b);
    EXPECT_GT(link->LinkSpriteRenderer()->SortingOrder(), b->IconSpriteRenderer()->SortingOrder());

    TapAndWait(a);
    EXPECT_FALSE(a->IsSubmitted()) << "the partner is covered";
    EXPECT_EQ(Plays("tile_click_blocked"), 1);

    // Removing T uncovers B, and the two tiles of kind 0 that follow leave the dock one short of a
    // match. B is kind 1 and would not complete it, but its partner A would.
    TapAndWait(Tile(1, 0, 0));
    TapAndWait(Tile(3, 3, 1));
    TapAndWait(Tile(3, 2, 1));
    ASSERT_EQ(DockRow(), "500....");

    // Only the press is sent, because the submission happens on it. A full tap would run a second
    // frame and could carry the test past the moment when A has gone and B has not.
    Platform::InputActions::PressAt({camera->WorldToScreenPoint(b->GetTransform().Position())});
    Frames(1);
    Platform::InputActions::BeginFrame();
    EXPECT_TRUE(a->IsSubmitted()) << "A completes the match, so it goes first";
    EXPECT_FALSE(b->IsSubmitted());
    EXPECT_EQ(a->Effect(), nullptr);
    EXPECT_EQ(b->Effect(), nullptr);
    EXPECT_EQ(Plays("rubber_sound"), 1);
    Frames(3);
    EXPECT_TRUE(b->IsSubmitted()) << "B follows after the next-frame delay";
    Seconds(1.0);
    // A made the third 0, so the three vanish and leave the 5, with B's 1 moving up beside it.
    EXPECT_EQ(DockRow(), "51.....");
}

// The link's partner follows a frame later; when the dock is full by then, the dock refuses it and
// it stays on the board (the level is lost), instead of vanishing from both.
TEST_F(TileEffectsTest, PartnerRefusedByAFullDockStaysOnTheBoard)
{
    // X (kind 2) at 3 3 is linked to its only neighbour Y (kind 3) at 2 3; all on the bottom layer.
    LoadFixed(Shape(), {{0, 0, 1, 0},
                        {1, 0, 1, 0},
                        {2, 0, 1, 0},
                        {3, 0, 1, 1},
                        {0, 1, 1, 2},
                        {1, 1, 1, 3},
                        {2, 1, 1, 4},
                        {3, 1, 1, 5},
                        {0, 2, 1, 1},
                        {2, 3, 1, 3},
                        {3, 3, 1, 2, TileEffectType::Link}});
    TileBehavior* y = Tile(2, 3, 1);
    ASSERT_NE(y->Effect(), nullptr);
    // These six tiles have kinds 0, 0, 1, 2, 3 and 4, which leaves one regular slot open.
    for (auto [x, row] : {std::pair{0, 0}, {1, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}})
        Tap(Tile(x, row, 1));
    Seconds(0.5);
    ASSERT_EQ(DockRow(), "001234.");

    // The third 0 flies in (its match keeps the dock open), two more fill the temporary places,
    // and X takes the last: full, but not lost while the match is in flight. Taps start on a frame
    // that keeps the periodic full-dock check away from X's frame.
    while (Platform::Time::FrameCount() % DockBehavior::FILLED_CHECK_INTERVAL != 0)
        Frames(1);
    for (auto [x, row] : {std::pair{2, 0}, {3, 1}, {0, 2}})
        Tap(Tile(x, row, 1));
    // The dock now has ten places, the seven regular ones and three more. Tiles of a kind stand
    // together, so the second 1 went in beside the first and pushed the rest to the right.
    ASSERT_EQ(DockRow(), "000112345.");
    Tap(Tile(3, 3, 1));
    // X takes the tenth place beside the other 2. These frames give the delayed partner time to
    // arrive and be turned away.
    Frames(2);

    EXPECT_EQ(flow.failed, 1) << "the partner found the dock full";
    EXPECT_EQ(LevelController::GetTile(ElementPosition(2, 3, 1)), y);
    EXPECT_FALSE(y->IsSubmitted());
    // Eleven tiles were placed and ten are in the dock, so Y alone is left.
    EXPECT_EQ(LevelController::GetLevelRepresentation()->Tiles().size(), 1u);
    EXPECT_EQ(DockRow(), "0001122345");
}

TEST_F(TileEffectsTest, HiddenTileShowsItsKindOnceSubmitted)
{
    LoadFixed(Shape(), {{2, 2, 0, 3, TileEffectType::Unknown}, {3, 3, 1, 3}});
    TileBehavior* hidden = Tile(2, 2, 0);
    Platform::SpritePtr own = Platform::SpriteRegistry::Get("pictures/kind3");
    EXPECT_EQ(hidden->IconSpriteRenderer()->GetSprite(), placeholder);
    // There is no wait after this tap, so the checks see the tile while it is still on its way and
    // not after landing.
    Tap(hidden);
    EXPECT_TRUE(hidden->IsSubmitted());
    EXPECT_EQ(hidden->Effect(), nullptr);
    EXPECT_EQ(hidden->IconSpriteRenderer()->GetSprite(), own) << "its kind shows as it flies";
}

TEST_F(TileEffectsTest, LinkWithoutANeighbourIsDroppedAtOnce)
{
    // The other tile is at the far corner and so no neighbour. The link is removed on loading,
    // which leaves an ordinary tile with no effect.
    LoadFixed(Shape(), {{0, 0, 1, 0, TileEffectType::Link}, {3, 3, 1, 1}});
    EXPECT_EQ(Tile(0, 0, 1)->Effect(), nullptr);
}

struct RotationCase
{
    glm::vec2 delta;
    float degrees;
};
class LinkRotation : public ::testing::TestWithParam<RotationCase>
{
};
TEST_P(LinkRotation, TurnsByQuarterTurnsRoundedHalfToEven)
{
    // The angle of the delta is counted in quarter turns, rounded, and negated. {1, 1} lies at 45
    // degrees, or 0.5 turns, which rounds to the even 0; {-1, 1} lies at 135 degrees, or 1.5
    // turns, which rounds to 2 and gives -180.
    EXPECT_FLOAT_EQ(LinkedTileEffect::LinkRotation(GetParam().delta), GetParam().degrees);
}
INSTANTIATE_TEST_SUITE_P(Table, LinkRotation,
                         ::testing::Values(RotationCase{{1, 0}, 0}, RotationCase{{0, 1}, -90},
                                           RotationCase{{-1, 0}, -180}, RotationCase{{0, -1}, 90},
                                           RotationCase{{1, 1}, 0}, RotationCase{{-1, 1}, -180}));

TEST_F(TileEffectsTest, OverlaysFitTheTilesTheyCover)
{
    LoadFixed(Shape(), {{3, 0, 1, 2, TileEffectType::Ice}, {0, 0, 1, 0, TileEffectType::Link}, {1, 0, 1, 1}});
    Seconds(0.5); // the link has grown in
    // World corners take in the position, turn and scale of every parent, so two pictures can be
    // compared although they hang under different objects.
    auto corners = [](const Platform::SpriteRenderer* renderer)
    {
        std::array<glm::vec2, 4> out;
        renderer->WorldCorners(out.data());
        return out;
    };

    TileBehavior* iced = Tile(3, 0, 1);
    auto* ice = dynamic_cast<IceTileEffect*>(iced->Effect());
    ASSERT_NE(ice, nullptr);
    auto overlay = corners(ice->IceSpriteRenderer());
    auto plate = corners(iced->BackgroundSpriteRenderer());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(glm::distance(overlay[i], plate[i]), 1e-4f)
            << "corner " << i << ": the ice lies on the plate";

    auto* link = dynamic_cast<LinkedTileEffect*>(Tile(0, 0, 1)->Effect());
    ASSERT_NE(link, nullptr);
    auto chain = corners(link->LinkSpriteRenderer());
    // Corners 0 and 1 span the chain's long side, and corners 1 and 2 its short side, which is 0.4
    // of the length.
    float length = glm::distance(chain[0], chain[1]);
    float between = glm::distance(glm::vec2(Tile(0, 0, 1)->IconSpriteRenderer()->GetTransform().Position()),
                                  glm::vec2(Tile(1, 0, 1)->IconSpriteRenderer()->GetTransform().Position()));
    EXPECT_NEAR(length, between, 1e-3f) << "the chain reaches from one picture to the other";
    EXPECT_NEAR(glm::distance(chain[1], chain[2]), 0.4f * between, 1e-3f);
}
