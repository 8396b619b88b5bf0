/*
 * Describes four effects as lists of particle settings and wraps each list in an object template.
 * A setting starts from a shared base, a single burst that fades out, and the effect then
 * overrides what gives it its look. The template's function later creates one child system per
 * setting. Nothing is registered or played here; that happens through Particle and the controller.
 */
#include "core/particles/GameParticles.h"

#include "core/particles/ParticleSprites.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
using Kind = ParticleSprites::Kind;
using Shape = ParticleSettings::Shape;

// Emits the whole burst at time 0. The particle limit equals the burst size, so an effect that
// enlarges its burst must raise maxParticles as well. The sprite is chosen during this call, so an
// authored picture registered later does not reach settings already built.
ParticleSettings Base(Kind sprite, int burst)
{
    ParticleSettings s;
    s.sprite = ParticleSprites::Get(sprite);
    s.bursts = {{0.0f, burst}};
    s.duration = 0.1f;
    s.maxParticles = burst;
    s.colorOverLifetimeEnd = Color::White().WithAlpha(0.0f);
    return s;
}

// A template whose root holds one child system per setting, drawn in the given order.
Particle Effect(const char* name, std::vector<ParticleSettings> systems)
{
    // The settings are captured by value because the template outlives this call and its function
    // may run once for each new instance.
    ObjectTemplate objectTemplate(name,
                                  [systems](GameObject& root)
                                  {
                                      int order = 0;
                                      for (const auto& settings : systems)
                                      {
                                          GameObject* child = GameObject::Create(
                                              "System " + std::to_string(order), &root.GetTransform());
                                          auto* system = child->AddComponent<ParticleSystem>();
                                          system->SetSettings(settings);
                                          system->SetSortingLayer(GameParticles::SORTING_LAYER);
                                          // List position becomes sorting order: in SlotHighlight
                                          // the flash gets 0 and the sparks get 1, so the sparks
                                          // are drawn over it.
                                          system->SetSortingOrder(order++);
                                      }
                                  });
    return Particle(name, std::move(objectTemplate));
}
} // namespace

Particle GameParticles::SlotHighlight()
{
    ParticleSettings flash = Base(Kind::SlotGlow, 1);
    // A point shape with zero speed keeps the single flash on the spot; only its size and alpha
    // change during its 0.45 seconds.
    flash.shape = Shape::Point;
    flash.startSpeed = {0, 0};
    flash.startLifetime = {0.45f, 0.45f};
    flash.startSize = {1.0f, 1.0f};
    flash.sizeOverLifetimeStart = 0.8f;
    flash.sizeOverLifetimeEnd = 1.3f;
    // Equal A and B colours give one fixed tint, where the sparks below get two different ends.
    flash.startColorA = flash.startColorB = Color(1.0f, 1.0f, 1.0f, 0.9f);

    ParticleSettings sparks = Base(Kind::Spark, 16);
    sparks.shape = Shape::Cone;
    sparks.coneAngle = 35.0f;
    sparks.startSpeed = {1.5f, 3.5f};
    sparks.startLifetime = {0.35f, 0.7f};
    sparks.startSize = {0.12f, 0.26f};
    sparks.sizeOverLifetimeEnd = 0.2f;
    sparks.angularVelocity = {-180.0f, 180.0f};
    sparks.gravity = 4.0f;
    sparks.drag = 0.5f;
    sparks.startColorA = Color(1.0f, 0.82f, 0.3f);
    sparks.startColorB = Color(1.0f, 1.0f, 0.9f);
    return Effect(SLOT_HIGHLIGHT, {flash, sparks});
}

Particle GameParticles::CrateBreak()
{
    ParticleSettings dust = Base(Kind::Glow, 6);
    // The dust is slow, has high drag and sets no gravity, so it lingers as a puff while the
    // faster chips fly out of it.
    dust.startSpeed = {0.3f, 0.8f};
    dust.startLifetime = {0.6f, 0.9f};
    dust.startSize = {0.4f, 0.7f};
    dust.sizeOverLifetimeEnd = 1.8f;
    dust.drag = 1.5f;
    dust.startColorA = dust.startColorB = Color(0.85f, 0.75f, 0.6f, 0.5f);

    ParticleSettings chips = Base(Kind::Splinter, 12);
    chips.startSpeed = {2.0f, 4.5f};
    chips.startLifetime = {0.5f, 0.9f};
    chips.startSize = {0.12f, 0.24f};
    chips.startRotation = {0.0f, 360.0f};
    chips.angularVelocity = {-540.0f, 540.0f};
    // The strongest gravity of the effects here, 10 against 7 for ice shards and 4 for the slot
    // sparks, makes the wood seem heaviest.
    chips.gravity = 10.0f;
    chips.radius = 0.15f;
    chips.startColorA = Color(0.75f, 0.75f, 0.75f); // shades of the wood picture
    chips.startColorB = Color(1.0f, 1.0f, 1.0f);
    chips.colorOverLifetimeStart = Color::White();
    // Replaces the fade to 0 from Base: chips keep a fifth of their opacity until their life ends,
    // so they stay readable as solid pieces while falling.
    chips.colorOverLifetimeEnd = Color::White().WithAlpha(0.2f);
    return Effect(CRATE_BREAK, {dust, chips});
}

Particle GameParticles::IceHit()
{
    ParticleSettings glint = Base(Kind::Glow, 1);
    glint.shape = Shape::Point;
    glint.startSpeed = {0, 0};
    // The glint is over after 0.3 seconds, before the shortest-lived shard at 0.4, so the shards
    // are left to finish the effect alone.
    glint.startLifetime = {0.3f, 0.3f};
    glint.startSize = {0.8f, 0.8f};
    glint.sizeOverLifetimeStart = 0.5f;
    glint.sizeOverLifetimeEnd = 1.3f;
    glint.startColorA = glint.startColorB = Color(0.75f, 0.92f, 1.0f, 0.7f);

    ParticleSettings shards = Base(Kind::Shard, 10);
    shards.startSpeed = {1.5f, 3.5f};
    shards.startLifetime = {0.4f, 0.7f};
    shards.startSize = {0.14f, 0.3f};
    shards.startRotation = {0.0f, 360.0f};
    shards.angularVelocity = {-360.0f, 360.0f};
    shards.gravity = 7.0f;
    shards.radius = 0.1f;
    // Nearly white, because the painted shard already carries its own blue.
    shards.startColorA = Color(0.9f, 0.95f, 1.0f);
    shards.startColorB = Color(1.0f, 1.0f, 1.0f);
    return Effect(ICE_HIT, {glint, shards});
}

Particle GameParticles::LinkPickUp()
{
    ParticleSettings ring = Base(Kind::Ring, 1);
    ring.shape = Shape::Point;
    ring.startSpeed = {0, 0};
    ring.startLifetime = {0.45f, 0.45f};
    ring.startSize = {0.6f, 0.6f};
    ring.sizeOverLifetimeStart = 0.5f;
    ring.sizeOverLifetimeEnd = 2.2f;
    ring.startColorA = ring.startColorB = Color(1.0f, 0.88f, 0.4f, 0.9f);

    ParticleSettings sparkles = Base(Kind::Spark, 14);
    sparkles.radius = 0.2f;
    sparkles.startSpeed = {0.8f, 1.6f};
    // High drag slows the sparkles soon after the burst, and with no gravity set here they hang
    // around the ring instead of dropping.
    sparkles.drag = 2.0f;
    sparkles.startLifetime = {0.5f, 0.8f};
    sparkles.startSize = {0.12f, 0.22f};
    sparkles.sizeOverLifetimeEnd = 0.0f;
    sparkles.angularVelocity = {-90.0f, 90.0f};
    sparkles.startColorA = Color(1.0f, 0.8f, 0.25f);
    sparkles.startColorB = Color(1.0f, 1.0f, 0.7f);
    return Effect(LINK_PICK_UP, {ring, sparkles});
}

std::vector<Particle> GameParticles::All()
{
    // Builds new Particle objects on each call. Registering them again is harmless, since the
    // controller recognises a name it already has and keeps the first registration.
    return {SlotHighlight(), CrateBreak(), IceHit(), LinkPickUp()};
}

} // namespace Orchardine
