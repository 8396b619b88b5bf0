/*
 * Compares two ways of dealing the same level: the one LevelController uses to build a playable
 * board and the one DealtBoard uses to describe it for the solver. Both draw from the global
 * random generator, so they agree only if they make the same draws in the same order. The test
 * matches the results tile by tile through their positions.
 */
#include "LevelFixture.h"

#include "game/level/effects/LinkedTileEffect.h"
#include "game/level/solver/DealtBoard.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <map>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
using DealtBoardTest = Testing::LevelFixture;

// The solver deals a level as the game does: from the same seed, the same kinds in the same cells,
// the same effects, and each link with the same partner.
TEST_F(DealtBoardTest, DealsTheBoardTheGameBuildsFromTheSameSeed)
{
    LevelData level = MakeLevel({{"L#L", "#?#", "LIL"}, {"##C#", "#LL#", "#LL#", "I##."}});
    level.elementsPerLevel = 4;
    Start({level});
    for (std::uint32_t seed : {1u, 2u, 3u})
    {
        Platform::Random::Seed(seed);
        controller->LoadLevel(0);
        // Seeded again because loading has used up random numbers; the second deal must start from
        // the same point as the first.
        Platform::Random::Seed(seed);
        const DealtBoard dealt = DealtBoard::Deal(*database, 0);

        const std::vector<TileBehavior*>& tiles = LevelController::GetLevelRepresentation()->Tiles();
        ASSERT_EQ(dealt.Count(), static_cast<int>(tiles.size()));
        // The dealt board names kinds by number and the game by TileData. The first tile of each
        // number fixes the pairing, and later tiles with that number must agree with it.
        std::map<int, const TileData*> kindOf;
        int links = 0;
        for (TileBehavior* tile : tiles)
        {
            const int i = dealt.TileAt(tile->GetElementPosition());
            ASSERT_GE(i, 0) << tile->GetElementPosition().ToString();
            const DealtBoard::Tile& twin = dealt.Tiles()[size_t(i)];
            auto [kind, added] = kindOf.emplace(twin.kind, tile->GetTileData());
            EXPECT_EQ(kind->second, tile->GetTileData()) << "kinds deal alike";
            const TileEffectType effect =
                tile->Effect() ? tile->Effect()->EffectType() : TileEffectType::None;
            EXPECT_EQ(twin.effect, effect) << tile->GetElementPosition().ToString();
            if (auto* link = dynamic_cast<LinkedTileEffect*>(tile->Effect()))
            {
                ++links;
                // The link knows both of its tiles, so the partner is whichever of the two is not
                // this one.
                TileBehavior* partner =
                    link->LinkedTile() == tile ? link->SecondLinkedTile() : link->LinkedTile();
                ASSERT_GE(twin.partner, 0);
                EXPECT_TRUE(dealt.Tiles()[size_t(twin.partner)].position.EqualsWithLayer(
                    partner->GetElementPosition()));
                // Exactly one end of a link owns it: the tile the game holds as LinkedTile.
                EXPECT_EQ(twin.linkOwner, link->LinkedTile() == tile);
            }
        }
        // Without a link on the board the partner checks above would never run and the test would
        // pass on nothing.
        EXPECT_GT(links, 0);
    }
}
} // namespace
