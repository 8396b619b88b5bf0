/*
 * Checks the particle effects that tiles play, by tapping tiles in a running level and counting
 * the plays and pooled instances that result. The fixture puts a real ParticlesController behind
 * TileParticles before the level starts and takes it away again before the scene is torn down.
 * Plays and pools are read through static calls, so a count covers the whole scene and a test has
 * to rule out other plays itself.
 */
#include "LevelFixture.h"

#include "core/assets/AssetLoader.h"
#include "core/particles/GameParticles.h"
#include "core/particles/ParticlesController.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/tile/TileParticles.h"
#include "platform/core/Pool.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
// The second layer is the one the tests fill. Its rows are four wide, so column 3 exists there and
// not in the three-wide first layer.
LevelData Field()
{
    return MakeLevel({{"...", "...", "..."}, {"####", "####", "####", "...."}});
}

// The level scene with the game's particle effects, connected to the tiles as the game scene does.
class TileParticlesTest : public Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        auto* particles = Platform::GameObject::Create("Particles")->AddComponent<ParticlesController>();
        particles->SetParticles(GameParticles::All());
        particles->Init();
        // The switch comes after the effects are set and the controller is initialised, and before
        // the level starts, so tiles find their effects in place.
        TileParticles::UseParticlesController();
        Start({Field()});
    }

    void TearDown() override
    {
        TileParticles::ResetBackend();
        LevelFixture::TearDown();
    }

    static size_t Instances(const std::string& effect)
    {
        Platform::Pool* pool = Platform::PoolManager::GetPoolByName("Particle_" + effect);
        // An effect that has no pool yet counts as zero instances, so a missing play shows up as a
        // failed comparison and not as a null access.
        return pool ? pool->InstanceCount() : 0;
    }
};
} // namespace

TEST_F(TileParticlesTest, EveryEffectTheTilesNameIsRegisteredAndAnUnknownNameWarns)
{
    AssetLoader::SetRoot(ORCHARDINE_SOURCE_DIR "/assets");
    // The authored database is read here, not the fixture's level, so an effect renamed in the
    // assets but not in the code fails the test.
    LevelDatabase authored = LevelDatabaseLoader::Load();
    std::vector<std::string> names{"Slot Highlight"};
    for (const TileEffectEntry& entry : authored.TileEffects())
        if (!entry.particle.empty()) names.push_back(entry.particle);
    EXPECT_EQ(names.size(), 4u) << "the slot highlight and the crate, ice and link effects";
    for (const std::string& name : names)
        EXPECT_NE(TileParticles::Register(name), -1) << name;
    EXPECT_FALSE(log.Contains("[Particles]"));

    EXPECT_EQ(TileParticles::Register("no such effect"), -1);
    EXPECT_TRUE(log.Contains("[Particles]: no effect named 'no such effect' is registered"));
}

TEST_F(TileParticlesTest, AMatchLightsUpEachOfItsTiles)
{
    std::vector<Placed> placed;
    for (int y = 0; y < 3; ++y)
        placed.push_back({0, y, 1, 0});
    LoadFixed(Field(), placed);
    for (int y = 0; y < 3; ++y)
        Tap(Tile(0, y, 1));
    EXPECT_EQ(ParticlesController::ActivePlayCount(), 0u) << "nothing before the match is confirmed";
    // The three tiles share kind 0 and make one match, so one play per tile is expected. The next
    // check falls 2.1 seconds after the taps.
    Seconds(0.6);
    EXPECT_EQ(ParticlesController::ActivePlayCount(), 3u);
    EXPECT_EQ(Instances(GameParticles::SLOT_HIGHLIGHT), 3u);
    Seconds(1.5);
    EXPECT_EQ(ParticlesController::ActivePlayCount(), 0u) << "each plays for a second";
}

struct EffectCase
{
    TileEffectType effect;
    const char* particle;
    bool tapTheEffectTile; // a link plays when it is picked; crate and ice when another tile is
};
class EffectParticles : public TileParticlesTest, public ::testing::WithParamInterface<EffectCase>
{
};

TEST_P(EffectParticles, PlayWhenTheEffectReacts)
{
    const EffectCase& c = GetParam();
    // The three tiles have kinds 0, 1 and 2, so no match can form and no slot highlight can add to
    // the single play expected below.
    LoadFixed(Field(), {{0, 0, 1, 0, c.effect}, {1, 0, 1, 1}, {3, 2, 1, 2}});
    ASSERT_NE(Tile(0, 0, 1)->Effect(), nullptr);
    Tap(c.tapTheEffectTile ? Tile(0, 0, 1) : Tile(3, 2, 1));
    EXPECT_EQ(ParticlesController::ActivePlayCount(), 1u);
    EXPECT_EQ(Instances(c.particle), 1u);
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectParticles,
    ::testing::Values(EffectCase{TileEffectType::Crate, GameParticles::CRATE_BREAK, false},
                      EffectCase{TileEffectType::Ice, GameParticles::ICE_HIT, false},
                      EffectCase{TileEffectType::Link, GameParticles::LINK_PICK_UP, true}),
    [](const auto& info) { return std::string(ToString(info.param.effect)); });
