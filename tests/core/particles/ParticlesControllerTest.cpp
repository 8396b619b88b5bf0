/*
 * Exercises the particle controller frame by frame. Registering a particle gives its name a stable
 * id and a pool; playing it takes an instance from that pool and returns a handle, which goes
 * stale once the particles are gone or the set duration is over. The controller is reached through
 * static functions, so every fixture test creates one and destroys it again. A separate test at
 * the end covers how sprites are looked up, with the global registry emptied before and after.
 */
#include "core/particles/GameParticles.h"
#include "core/particles/ParticleSprites.h"
#include "core/particles/ParticlesController.h"

#include "platform/core/GameObject.h"
#include "platform/core/PoolManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SpriteRegistry.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
// One system bursting `count` particles that live `lifetime` seconds.
Particle Burst(const std::string& name, int count = 5, float lifetime = 0.5f)
{
    // Captured by value, because the builder runs after this function's arguments are gone.
    return Particle(name, ObjectTemplate(name,
                                         [=](GameObject& root)
                                         {
                                             ParticleSettings settings;
                                             // The whole burst comes at time 0, and equal lifetime
                                             // bounds leave nothing to chance: with the defaults,
                                             // five particles all die after 0.5 seconds.
                                             settings.bursts = {{0, count}};
                                             settings.duration = 0.1f;
                                             settings.startLifetime = {lifetime, lifetime};
                                             root.AddComponent<ParticleSystem>()->SetSettings(settings);
                                         }));
}

class ParticlesControllerTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Init is left to each test, so that use before it can be tested and particles can be set
        // first.
        controller = GameObject::Create("Game")->AddComponent<ParticlesController>();
    }
    void TearDown() override
    {
        // Needs a live controller, so a test that destroys it must put another in its place.
        GameObject::DestroyImmediate(&controller->GetGameObject());
        EngineFixture::TearDown();
    }

    ParticlesController* controller = nullptr;
};
} // namespace

TEST_F(ParticlesControllerTest, UsedBeforeInitLogsAndDoesNothing)
{
    EXPECT_EQ(ParticlesController::RegisterParticle(Burst("a")), -1);
    EXPECT_FALSE(ParticlesController::PlayParticle(12, 0).IsValid());
    // One error from each of the two calls above.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Particles]: ParticlesController is not initialized"), 2);
}

TEST_F(ParticlesControllerTest, RegistersByNameWithStableIdsAndRefusesWhatCannotPlay)
{
    controller->Init();
    int id = ParticlesController::RegisterParticle(Burst("Slot Highlight"));
    EXPECT_EQ(id, ParticlesController::IdOf("Slot Highlight"));
    EXPECT_GE(id, 0);
    // The name alone decides identity: a second particle of the same name gets the existing id.
    EXPECT_EQ(ParticlesController::RegisterParticle(Burst("Slot Highlight")), id) << "registering again";
    EXPECT_NE(ParticlesController::RegisterParticle(Burst("Crate Break")), id);
    EXPECT_EQ(ParticlesController::RegisterParticle(Particle("No Template", ObjectTemplate())), -1);
    // Neither an empty template nor a default particle can build an instance, so both give -1,
    // which is also safe to pass on to a play.
    EXPECT_EQ(ParticlesController::RegisterParticle(Particle()), -1);
    EXPECT_TRUE(log.Contains("cannot register particle 'No Template'"));
    EXPECT_FALSE(ParticlesController::PlayParticle(-1, 0).IsValid()) << "an unregistered id plays nothing";
}

TEST_F(ParticlesControllerTest, PlaysAtTheCallersPlaceAndReturnsToThePoolWhenDone)
{
    controller->Init();
    int id = ParticlesController::RegisterParticle(Burst("Hit", 5, 0.5f));
    ParticleCase play = ParticlesController::PlayParticle(id, 0);
    ASSERT_TRUE(play.IsValid());
    play.SetPosition({1, 2, -0.2f});
    GameObject* instance = play.GetGameObject();
    EXPECT_EQ(instance->GetTransform().Position(), glm::vec3(1, 2, -0.2f));
    auto* system = instance->GetComponent<ParticleSystem>();
    // The burst is emitted by an update, so one frame must pass before there is anything to count.
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 5u);
    EXPECT_EQ(ParticlesController::ActivePlayCount(), 1u);
    // Just beyond the 0.5 second lifetime, so the last particle is gone.
    Seconds(0.6);
    EXPECT_FALSE(instance->ActiveSelf()) << "back in the pool once its particles are gone";
    EXPECT_FALSE(play.IsValid());
    play.SetPosition({9, 9, 9}); // a stale handle does nothing
    // The position is still the first one, which shows that the stale handle did not move a pooled
    // object.
    EXPECT_EQ(instance->GetTransform().Position(), glm::vec3(1, 2, -0.2f));

    // The next play reuses the instance; the old handle still does not reach it.
    ParticleCase again = ParticlesController::PlayParticle("Hit");
    // Both handles now name the same object, so validity must belong to the single play and not to
    // the instance.
    EXPECT_EQ(again.GetGameObject(), instance);
    EXPECT_FALSE(play.IsValid());
    Frames(1);
    // 5 and not 10: nothing is carried over from the earlier play.
    EXPECT_EQ(system->ParticleCount(), 5u) << "a fresh cycle";
    // The pool is named "Particle_" plus the particle's name, and two plays in a row needed one
    // instance.
    EXPECT_EQ(PoolManager::GetPoolByName("Particle_Hit")->InstanceCount(), 1u);
}

TEST_F(ParticlesControllerTest, OverlappingPlaysTakeSeparateInstances)
{
    controller->Init();
    int id = ParticlesController::RegisterParticle(Burst("Hit"));
    auto a = ParticlesController::PlayParticle(id);
    auto b = ParticlesController::PlayParticle(id);
    // The first play is still running, so its instance cannot be handed out again.
    EXPECT_NE(a.GetGameObject(), b.GetGameObject());
    EXPECT_EQ(ParticlesController::ActivePlayCount(), 2u);
}

TEST_F(ParticlesControllerTest, DelayAndDurationShapeThePlay)
{
    controller->Init();
    // Particles that live 10 seconds cannot end the play themselves, which leaves only the
    // duration to do it.
    int id = ParticlesController::RegisterParticle(Burst("Long", 3, 10.0f));
    ParticleCase play = ParticlesController::PlayParticle(id, 0.5f);
    play.SetDuration(1.0f);
    auto* system = play.GetGameObject()->GetComponent<ParticleSystem>();
    Seconds(0.4);
    EXPECT_EQ(system->ParticleCount(), 0u) << "still waiting";
    Seconds(0.2);
    EXPECT_EQ(system->ParticleCount(), 3u);
    // Time is now 0.4 + 0.2 + 0.5 = 1.1 seconds. The play is over, so its duration of 1 counts
    // from the call, delay included; counted from the burst at 0.5 it would last until 1.5.
    Seconds(0.5);
    EXPECT_FALSE(play.IsValid()) << "ended by its duration though its particles live on";
    EXPECT_FALSE(system->GetGameObject().ActiveInHierarchy());
}

TEST_F(ParticlesControllerTest, DestroyingTheControllerDisposesOfThePools)
{
    controller->Init();
    ParticlesController::RegisterParticle(Burst("Hit"));
    auto play = ParticlesController::PlayParticle("Hit");
    GameObject::DestroyImmediate(&controller->GetGameObject());
    // Gives TearDown an object to destroy. It has not been initialized, hence the last check.
    controller = GameObject::Create("Game")->AddComponent<ParticlesController>();
    EXPECT_FALSE(play.IsValid());
    // The pool must go with its controller, or a later one would meet a leftover under the same
    // name.
    EXPECT_EQ(PoolManager::GetPoolByName("Particle_Hit"), nullptr);
    EXPECT_FALSE(ParticlesController::IsInitialized());
}

TEST_F(ParticlesControllerTest, GameEffectsPlayAboveTheBoardAndFinish)
{
    // Set before Init, which registers the particles in this list.
    controller->SetParticles(GameParticles::All());
    controller->Init();
    for (const char* name : {GameParticles::SLOT_HIGHLIGHT, GameParticles::CRATE_BREAK,
                             GameParticles::ICE_HIT, GameParticles::LINK_PICK_UP})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ParticlesController::IsRegistered(ParticlesController::IdOf(name)));
        ParticleCase play = ParticlesController::PlayParticle(name);
        ASSERT_TRUE(play.IsValid());
        Frames(2);
        RenderQueue queue;
        // An effect may hold several systems on child objects, so all of them are submitted to one
        // queue.
        for (auto* system : play.GetGameObject()->GetComponentsInChildren<ParticleSystem>())
            system->Submit(queue);
        // Stops here when nothing was drawn: the loop would pass without checking, and `front`
        // needs an element.
        ASSERT_FALSE(queue.Quads().empty());
        for (const auto& quad : queue.Quads())
            EXPECT_EQ(quad.layer, GameParticles::SORTING_LAYER);
        // Every effect shares one texture with the others, so they batch together.
        EXPECT_EQ(queue.Quads().front().texture, queue.Quads().back().texture);
        Seconds(1.5);
        EXPECT_FALSE(play.IsValid()) << "finished within a second and a half";
    }
}

TEST_F(ParticlesControllerTest, SlotHighlightTurnedAsTheTileDoesItRisesUpward)
{
    controller->SetParticles(GameParticles::All());
    controller->Init();
    ParticleCase play = ParticlesController::PlayParticle(GameParticles::SLOT_HIGHLIGHT);
    // Turning by -90 degrees about x takes (0, 0, 1) to (0, 1, 0), so what the effect sends along
    // its own z axis goes up. This is set before the first frame, in which the particles appear.
    play.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    Frames(1);
    // Depends on the order of systems in the effect: the sparks must stay the second one.
    ParticleSystem* sparks = play.GetGameObject()->GetComponentsInChildren<ParticleSystem>()[1];
    // Without particles the loop below would pass unchecked.
    ASSERT_GT(sparks->ParticleCount(), 0u);
    for (const auto& p : sparks->Particles())
        EXPECT_GT(p.velocity.y, 0.5f);
}

TEST(ParticleSpritesTest, AuthoredPicturesReplaceThePaintedOnes)
{
    // The registry is global, so sprites left by another test could hide the painted one.
    SpriteRegistry::Clear();
    auto painted = ParticleSprites::Get(ParticleSprites::Kind::Splinter);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted, ParticleSprites::Painted(ParticleSprites::Kind::Splinter));
    // Painted pictures share one page and show something at their centre.
    EXPECT_EQ(painted->GetTexture(), ParticleSprites::Painted(ParticleSprites::Kind::Glow)->GetTexture());
    const auto& r = painted->Rect();
    // The top byte of the pixel in the middle of the picture must exceed 128 of 255.
    EXPECT_GT(painted->GetTexture()->PixelAt(r.x + r.width / 2, r.y + r.height / 2) >> 24, 128u);

    // Shares the painted picture's texture and rectangle, so only the pointer tells the two apart.
    // The name is what ties it to the splinter kind.
    auto authored = std::make_shared<const Sprite>("effects/particle_wood", painted->GetTexture(), r);
    SpriteRegistry::Register(authored);
    EXPECT_EQ(ParticleSprites::Get(ParticleSprites::Kind::Splinter), authored);
    SpriteRegistry::Clear();
}
