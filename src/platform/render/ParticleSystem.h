#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <glm/vec3.hpp>

#include <random>
#include <vector>

namespace Orchardine::Platform
{

// A value drawn uniformly between `min` and `max` for every particle.
struct FloatRange
{
    float min = 0;
    float max = 0;
};

// How a particle system emits and how its particles live. Directions are in the system's local
// space: a cone opens around local +z (turn the object to aim it), a circle throws particles
// outward in the local xy plane.
struct ParticleSettings
{
    enum class Shape
    {
        Point, // straight along local +y
        Circle,
        Cone
    };
    struct Burst
    {
        float time = 0; // seconds into the cycle
        int count = 0;
    };

    float duration = 1.0f; // one emission cycle
    bool looping = false;
    float startDelay = 0.0f;
    FloatRange startLifetime{0.5f, 1.0f};
    FloatRange startSpeed{1.0f, 2.0f};
    FloatRange startSize{0.1f, 0.2f};
    FloatRange startRotation{0.0f, 0.0f};   // degrees about the view axis
    FloatRange angularVelocity{0.0f, 0.0f}; // degrees a second
    Color startColorA = Color::White();     // each particle's colour lies between A and B
    Color startColorB = Color::White();
    float gravity = 0.0f;      // world units a second squared, downward
    float drag = 0.0f;         // fraction of the speed lost a second
    float emissionRate = 0.0f; // particles a second while the cycle runs
    std::vector<Burst> bursts;
    Shape shape = Shape::Circle;
    float radius = 0.0f;                // particles start this far from the centre, along their direction
    float coneAngle = 25.0f;            // half angle of the cone, degrees
    float sizeOverLifetimeStart = 1.0f; // size multiplier at birth and at death
    float sizeOverLifetimeEnd = 1.0f;
    Color colorOverLifetimeStart = Color::White(); // colour multiplier at birth and at death
    Color colorOverLifetimeEnd = Color::White();
    int maxParticles = 64;
    bool worldSpace = true; // particles stay where they were born when the object moves
    bool useUnscaledTime = false;
    SpritePtr sprite; // none draws plain squares
};

// A simple particle system drawn by the batcher: emits bursts and a steady rate over its cycle,
// moves particles with speed, gravity and drag, and fades their size and colour over their life.
// Storage is reserved at `maxParticles`; nothing is allocated while it plays. Its randomness is
// its own, so effects never shift the game's random sequence.
class ParticleSystem : public Renderer
{
public:
    ParticleSystem();

    const ParticleSettings& Settings() const { return settings; }
    // Replaces the settings (and clears the particles).
    void SetSettings(ParticleSettings value);

    // Starts a fresh cycle after `delay` seconds (on top of the start delay); running particles stay.
    void Play(float delay = 0.0f);
    // Stops emitting; with `clear` the particles go at once, else they live out their lives.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Emits `count` particles now.
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    // Playing, waiting to start, or with live particles.
    bool IsAlive() const { return playing || !particles.empty(); }
    size_t ParticleCount() const { return particles.size(); }
    // Advances by `delta` seconds (the engine calls it every frame through Update).
    void Simulate(float delta);

    struct Particle
    {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float angularVelocity;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles; }

    void Submit(RenderQueue& queue) override;

protected:
    void Update() override;

private:
    float Draw(const FloatRange& range);
    void EmitOne(float age);
    void EmitBursts();

    ParticleSettings settings;
    std::vector<Particle> particles;
    std::minstd_rand random;
    bool playing = false;
    float delayLeft = 0.0f;
    float cycleTime = 0.0f;
    float emissionDebt = 0.0f;
    size_t nextBurst = 0;
};

} // namespace Orchardine::Platform
