#pragma once

#include "platform/core/ObjectTemplate.h"

#include <string>

namespace Orchardine
{

class ParticleCase;

// One effect the game can play: a name and the template of its object (a root whose particle
// systems, on it or its children, make the effect). Registered with the ParticlesController, it
// is played from a pool of instances.
class Particle
{
public:
    Particle() = default;
    Particle(std::string name, Platform::ObjectTemplate objectTemplate)
        : name(std::move(name)), objectTemplate(std::move(objectTemplate))
    {
    }

    const std::string& Name() const { return name; }
    const Platform::ObjectTemplate& Template() const { return objectTemplate; }
    bool IsValid() const { return !name.empty() && objectTemplate.IsValid(); }

    // Registers the effect if it is not yet, then plays it (ParticlesController::PlayParticle).
    ParticleCase Play(float delay = 0.0f) const;

private:
    std::string name;
    Platform::ObjectTemplate objectTemplate;
};

} // namespace Orchardine
