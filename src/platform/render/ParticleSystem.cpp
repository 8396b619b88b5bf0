/*
 * Simulates particles and turns them into quads. Update feeds a frame time to Simulate, which
 * first moves and expires the living particles, then runs the emission cycle through its delay,
 * bursts and steady rate until it loops or stops. Every birth goes through EmitOne, which enforces
 * the particle limit. Positions are kept in world or local space as `worldSpace` says, and
 * EmitOne, Simulate and Submit each have to follow that choice.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Orchardine::Platform
{

ParticleSystem::ParticleSystem() : random(static_cast<std::uint_fast32_t>(InstanceId()) * 2654435761u + 1u)
{
    particles.reserve(static_cast<size_t>(settings.maxParticles));
}

void ParticleSystem::SetSettings(ParticleSettings value)
{
    settings = std::move(value);
    // A negative limit would become a huge size_t in the reserve below and in EmitOne's check.
    settings.maxParticles = std::max(settings.maxParticles, 0);
    // EmitBursts walks this list with one index and stops at the first burst not yet due, so it
    // must be in time order.
    std::sort(settings.bursts.begin(), settings.bursts.end(),
              [](const auto& a, const auto& b) { return a.time < b.time; });
    particles.clear();
    particles.reserve(static_cast<size_t>(settings.maxParticles));
}

float ParticleSystem::Draw(const FloatRange& range)
{
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    return range.min + (range.max - range.min) * uniform(random);
}

void ParticleSystem::Play(float delay)
{
    playing = true;
    // Each delay is clamped by itself, so a negative one cannot shorten the other: -1 with a start
    // delay of 2 waits 2 seconds.
    delayLeft = std::max(0.0f, delay) + std::max(0.0f, settings.startDelay);
    cycleTime = 0.0f;
    emissionDebt = 0.0f;
    nextBurst = 0;
}

void ParticleSystem::Stop(bool clear)
{
    playing = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne(0.0f);
}

void ParticleSystem::EmitOne(float age)
{
    // At the limit new particles are dropped silently, which also keeps the vector within its
    // reserved storage.
    if (particles.size() >= static_cast<size_t>(settings.maxParticles)) return;
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    glm::vec3 direction{0, 1, 0};
    switch (settings.shape)
    {
    case ParticleSettings::Shape::Point:
        direction = {0, 1, 0};
        break;
    case ParticleSettings::Shape::Circle:
    {
        float angle = uniform(random) * glm::two_pi<float>();
        direction = {std::cos(angle), std::sin(angle), 0};
        break;
    }
    case ParticleSettings::Shape::Cone:
    {
        // Uniform over the cone's cap around +z.
        float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
        // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions
        // evenly. With a 60 degree angle cosMax is 0.5, and a draw of 0.5 gives z = 0.75.
        float z = 1.0f - uniform(random) * (1.0f - cosMax);
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        float angle = uniform(random) * glm::two_pi<float>();
        direction = {ring * std::cos(angle), ring * std::sin(angle), z};
        break;
    }
    }
    Particle p;
    p.position = direction * settings.radius;
    p.velocity = direction * Draw(settings.startSpeed);
    if (settings.worldSpace)
    {
        const glm::mat4& world = GetTransform().LocalToWorldMatrix();
        // w = 1 applies the object's translation to the position; w = 0 below leaves it out of the
        // velocity.
        p.position = glm::vec3(world * glm::vec4(p.position, 1.0f));
        p.velocity = glm::vec3(world * glm::vec4(p.velocity, 0.0f));
    }
    // The floor keeps Submit's division by the lifetime away from zero.
    p.lifetime = std::max(1e-3f, Draw(settings.startLifetime));
    // Born `age` seconds ago, part-way through the step that emits it.
    p.age = age;
    p.position += p.velocity * age;
    p.size = Draw(settings.startSize);
    p.rotation = Draw(settings.startRotation);
    p.angularVelocity = Draw(settings.angularVelocity);
    p.color = Color::Lerp(settings.startColorA, settings.startColorB, uniform(random));
    particles.push_back(p);
}

void ParticleSystem::EmitBursts()
{
    // `nextBurst` moves past each burst as it fires, so none repeats within a cycle. A burst due
    // at 0.10 and reached at 0.13 starts its particles at age 0.03.
    while (nextBurst < settings.bursts.size() && settings.bursts[nextBurst].time <= cycleTime)
    {
        const auto& burst = settings.bursts[nextBurst++];
        for (int i = 0; i < burst.count; ++i)
            EmitOne(std::max(0.0f, cycleTime - burst.time));
    }
}

void ParticleSystem::Update()
{
    Simulate(settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float delta)
{
    if (delta <= 0.0f) return;
    // Living particles first, so that new ones start at age 0.
    glm::vec3 gravity(0.0f, -settings.gravity, 0.0f);
    if (!settings.worldSpace)
    {
        // Gravity pulls downward in the world, whatever way the system is turned.
        glm::mat4 toLocal = GetTransform().WorldToLocalMatrix();
        gravity = glm::vec3(toLocal * glm::vec4(gravity, 0.0f));
    }
    // With drag 2 and a step of 0.25 half the speed remains; the clamp stops a long step from
    // reversing the motion.
    float keep = std::max(0.0f, 1.0f - settings.drag * delta);
    for (auto& p : particles)
    {
        p.age += delta;
        p.velocity = (p.velocity + gravity * delta) * keep;
        p.position += p.velocity * delta;
        p.rotation += p.angularVelocity * delta;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Stopping ends only emission: the living particles have already been moved and aged above.
    if (!playing) return;
    if (delayLeft > 0.0f)
    {
        delayLeft -= delta;
        if (delayLeft > 0.0f) return;
        // With 0.1 left and a step of 0.25, `delayLeft` reaches -0.15 and the cycle begins 0.15
        // seconds in.
        delta = -delayLeft; // the part of the step after the delay
        delayLeft = 0.0f;
    }
    float start = cycleTime;
    cycleTime += delta;
    EmitBursts();
    // Only time inside the cycle counts: from 0.9, a step of 0.3 with duration 1 emits for 0.1
    // seconds.
    float emitting = std::min(cycleTime, settings.duration) - start;
    if (emitting > 0.0f && settings.emissionRate > 0.0f)
    {
        // Fractions carry over: at 10 a second, a step of 0.25 owes 2.5, emits 2 and leaves 0.5
        // for the next step.
        emissionDebt += emitting * settings.emissionRate;
        int count = static_cast<int>(emissionDebt + 1e-4f); // whole particles, forgiving rounding
        emissionDebt -= float(count);
        Emit(count);
    }
    if (cycleTime >= settings.duration)
    {
        if (settings.looping && settings.duration > 0.0f)
        {
            // The overshoot carries into the new cycle, so 1.25 with duration 1 continues at 0.25
            // and the bursts due by then fire at once.
            cycleTime = std::fmod(cycleTime, settings.duration);
            nextBurst = 0;
            EmitBursts();
        }
        else
        {
            playing = false;
        }
    }
}

void ParticleSystem::Submit(RenderQueue& queue)
{
    if (particles.empty()) return;
    const std::uint32_t texture = settings.sprite ? settings.sprite->TextureId() : 0;
    const glm::vec2 uvMin = settings.sprite ? settings.sprite->UvMin() : glm::vec2(0, 1);
    const glm::vec2 uvMax = settings.sprite ? settings.sprite->UvMax() : glm::vec2(1, 0);
    const float aspect = settings.sprite ? settings.sprite->Aspect() : 1.0f;
    // Null means the positions are already in world space; the object's scale then leaves particle
    // size alone too.
    const glm::mat4* local = settings.worldSpace ? nullptr : &GetTransform().LocalToWorldMatrix();
    const float scale = settings.worldSpace ? 1.0f : GetTransform().LossyScale().x;

    for (const auto& p : particles)
    {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color color =
            p.color * Color::LerpUnclamped(settings.colorOverLifetimeStart, settings.colorOverLifetimeEnd, t);
        if (color.a <= 0.0f) continue;
        float size = p.size * scale *
                     (settings.sizeOverLifetimeStart +
                      (settings.sizeOverLifetimeEnd - settings.sizeOverLifetimeStart) * t);
        if (size <= 0.0f) continue;
        glm::vec2 centre(local ? glm::vec3(*local * glm::vec4(p.position, 1.0f)) : p.position);
        float angle = glm::radians(p.rotation);
        // These are half extents, and `size` is the height: size 2 with aspect 1.5 gives a quad 3
        // wide and 2 high.
        glm::vec2 right = glm::vec2(std::cos(angle), std::sin(angle)) * (0.5f * size * aspect);
        glm::vec2 up = glm::vec2(-std::sin(angle), std::cos(angle)) * (0.5f * size);
        QuadCommand quad;
        quad.texture = texture;
        // Corners run counter-clockwise from the lower left, before rotation, and the uvs below
        // must keep the same order.
        quad.positions[0] = centre - right - up;
        quad.positions[1] = centre + right - up;
        quad.positions[2] = centre + right + up;
        quad.positions[3] = centre - right + up;
        quad.uvs[0] = uvMin;
        quad.uvs[1] = {uvMax.x, uvMin.y};
        quad.uvs[2] = uvMax;
        quad.uvs[3] = {uvMin.x, uvMax.y};
        quad.color = color;
        quad.layer = sortingLayer;
        quad.order = sortingOrder;
        queue.Add(quad);
    }
}

} // namespace Orchardine::Platform
