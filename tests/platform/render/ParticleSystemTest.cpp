/*
 * Steps particle systems by hand and checks how many particles live, where they are and which
 * quads they submit. Each test starts from settings without random spread, changes what it needs,
 * then calls Play and Simulate with chosen time steps. Simulate emits, moves and retires
 * particles, while Submit turns the living ones into quads in a render queue. The last test leaves
 * the stepping to the engine's own update.
 */
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
class ParticleSystemTest : public EngineFixture
{
protected:
    ParticleSystem* Make(const ParticleSettings& settings)
    {
        auto* system = GameObject::Create("ps")->AddComponent<ParticleSystem>();
        system->SetSettings(settings);
        return system;
    }
};

// Each range has equal ends and the shape is a point, so random choice cannot change a result.
// Tests that set only bursts also rely on the default emission rate adding no particles.
ParticleSettings Fixed()
{
    ParticleSettings s;
    s.startLifetime = {1, 1};
    s.startSpeed = {2, 2};
    s.startSize = {0.5f, 0.5f};
    s.shape = ParticleSettings::Shape::Point;
    return s;
}
} // namespace

TEST_F(ParticleSystemTest, BurstsEmitOnTimeAndParticlesDieAtTheirLifetime)
{
    ParticleSettings s = Fixed();
    // Listed out of time order on purpose of the check below: the burst at 0 must fire although it
    // comes second.
    s.bursts = {{0.5f, 3}, {0.0f, 2}};
    s.duration = 1.0f;
    auto* system = Make(s);
    system->Play();
    system->Simulate(0.1f);
    EXPECT_EQ(system->ParticleCount(), 2u);
    // Time is now 0.55, past the burst at 0.5, so 2 + 3 particles live.
    system->Simulate(0.45f);
    EXPECT_EQ(system->ParticleCount(), 5u);
    // At 1.05 the pair born at 0 has passed its one second, while the three born at 0.5 are 0.55
    // old.
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 3u) << "the first two lived their second";
    EXPECT_FALSE(system->IsPlaying()) << "the cycle ended";
    // Playing means the emission cycle is running; alive also covers particles left after it. The
    // last three die at 1.5, before the next check at 1.65.
    EXPECT_TRUE(system->IsAlive());
    system->Simulate(0.6f);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverTheCycleWithinTheCap)
{
    ParticleSettings s = Fixed();
    s.emissionRate = 20;
    s.duration = 0.5f;
    // Longer than the whole test, so the count equals the number emitted.
    s.startLifetime = {10, 10};
    auto* system = Make(s);
    system->Play();
    for (int i = 0; i < 60; ++i)
        system->Simulate(1.0f / 60.0f);
    EXPECT_EQ(system->ParticleCount(), 10u) << "20 a second for half a second";
    s.maxParticles = 4;
    system->SetSettings(s);
    // Restarts emission. The ten particles of the first run no longer count, or the cap of 4 could
    // not hold.
    system->Play();
    for (int i = 0; i < 60; ++i)
        system->Simulate(1.0f / 60.0f);
    EXPECT_EQ(system->ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts)
{
    ParticleSettings s = Fixed();
    s.looping = true;
    s.duration = 0.25f;
    s.bursts = {{0, 1}};
    s.startLifetime = {10, 10};
    auto* system = Make(s);
    system->Play();
    // Reaches 0.9 in steps that do not line up with the 0.25 cycle, so cycle starts falling inside
    // a step must still fire. The fifth would come at 1.0.
    for (int i = 0; i < 9; ++i)
        system->Simulate(0.1f);
    EXPECT_EQ(system->ParticleCount(), 4u) << "cycles starting at 0, 0.25, 0.5, 0.75";
    EXPECT_TRUE(system->IsPlaying());
    // Passing true also removes the living particles, which would otherwise last 10 seconds.
    system->Stop(true);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndTheObjectsPlacement)
{
    ParticleSettings s = Fixed();
    s.bursts = {{0, 1}};
    s.gravity = 10;
    auto* system = Make(s);
    system->GetTransform().SetPosition({3, 0, 0});
    system->Play();
    system->Simulate(0.01f); // born at (3, 0) at the start of the step, moving up at 2
    EXPECT_NEAR(system->Particles()[0].position.y, 0.02f, 1e-5f);
    system->Simulate(0.1f);
    const auto& p = system->Particles()[0];
    EXPECT_NEAR(p.position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 2.0f - 1.0f, 1e-4f);
    // Velocity is updated before position: it drops from 2 to 1 first, so the step moves 1 * 0.1
    // and not 2 * 0.1. The 0.02 from the birth step shows no pull of gravity.
    EXPECT_NEAR(p.position.y, 0.02f + 0.1f, 1e-4f);
    // World space: moving the system leaves the particle where it is.
    system->GetTransform().SetPosition({-5, 0, 0});
    RenderQueue queue;
    system->Submit(queue);
    // Positions 0 and 2 are opposite corners, so their mean is the quad's centre.
    EXPECT_NEAR((queue.Quads()[0].positions[0].x + queue.Quads()[0].positions[2].x) / 2, 3.0f, 1e-4f);

    s.worldSpace = false;
    system->SetSettings(s);
    system->Play();
    system->Simulate(0.01f);
    // Quad 0 is read again below, so the world-space quad must be gone before the next Submit.
    queue.Clear();
    system->Submit(queue);
    EXPECT_NEAR((queue.Quads()[0].positions[0].x + queue.Quads()[0].positions[2].x) / 2, -5.0f, 1e-4f)
        << "local space follows the object";
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverLife)
{
    ParticleSettings s = Fixed();
    s.bursts = {{0, 1}};
    s.sizeOverLifetimeStart = 1.0f;
    s.sizeOverLifetimeEnd = 0.0f;
    s.startColorA = s.startColorB = Color(1, 0.5f, 0, 1);
    s.colorOverLifetimeEnd = Color(1, 1, 1, 0);
    auto* system = Make(s);
    system->SetSortingLayer(3);
    system->Play();
    // A tiny step gives birth to the particle, so the next one ages it by half its life.
    system->Simulate(0.001f);
    system->Simulate(0.5f);
    RenderQueue queue;
    system->Submit(queue);
    ASSERT_EQ(queue.Quads().size(), 1u);
    const auto& quad = queue.Quads()[0];
    EXPECT_NEAR(quad.positions[2].x - quad.positions[0].x, 0.25f, 1e-3f) << "half size at half life";
    EXPECT_NEAR(quad.color.a, 0.5f, 1e-3f);
    // The colour over life multiplies the start colour: green stays 0.5 * 1. Blending from the
    // start colour towards white would give 0.75.
    EXPECT_NEAR(quad.color.g, 0.5f, 1e-3f);
    EXPECT_EQ(quad.layer, 3);
}

TEST_F(ParticleSystemTest, DelayHoldsTheFirstEmissionAndUpdateRunsWithTheEngine)
{
    ParticleSettings s = Fixed();
    s.bursts = {{0, 2}};
    s.startDelay = 0.2f;
    auto* system = Make(s);
    // The delay passed to Play adds to the one in the settings: 0.3 + 0.2 = 0.5, so nothing is
    // born at 0.45 and both are at 0.55.
    system->Play(0.3f);
    Seconds(0.45);
    EXPECT_EQ(system->ParticleCount(), 0u);
    Seconds(0.1);
    EXPECT_EQ(system->ParticleCount(), 2u);
}
