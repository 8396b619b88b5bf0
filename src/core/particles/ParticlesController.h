#pragma once

#include "core/particles/Particle.h"
#include "core/particles/ParticleCase.h"

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Pool;
}

// Plays particle effects by id from pools of instances. Effects are registered once (their id is a
// stable hash of the name); a play takes a free instance, restarts its particle systems after the
// delay and hands back a handle for the caller to place. An instance returns to its pool when its
// systems are done or its set duration runs out. Lives on the game scene's controller object; used
// before Init it logs "[Particles]: ParticlesController is not initialized" and does nothing.
class ParticlesController : public Platform::Component
{
public:
    // The effects registered by Init (authored with the scene).
    void SetParticles(std::vector<Particle> value) { particles = std::move(value); }
    // Becomes the controller and registers the authored effects.
    void Init();

    // The effect's id, or -1 when it cannot be registered (no name or template, a clash of ids, or
    // no controller). Registering a name again gives the same id.
    static int RegisterParticle(const Particle& particle);
    // Plays a registered effect after `delay` seconds; an invalid handle for an unknown id.
    static ParticleCase PlayParticle(int id, float delay = 0.0f);
    static ParticleCase PlayParticle(std::string_view name, float delay = 0.0f);
    // The id a name has (whether or not it is registered).
    static int IdOf(std::string_view name);
    static bool IsRegistered(int id);
    static bool IsInitialized() { return instance != nullptr; }
    // Plays running now.
    static size_t ActivePlayCount();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Registered
    {
        int id;
        Particle particle;
        Platform::Pool* pool;
    };
    static void LogNotInitialized();
    Registered* Find(int id);
    void Finish(ParticlePlay& play);

    static inline ParticlesController* instance = nullptr;
    std::vector<Particle> particles;
    std::vector<Registered> registered;
    std::vector<std::shared_ptr<ParticlePlay>> plays;
};

} // namespace Orchardine
