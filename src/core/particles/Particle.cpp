/*
 * Plays an effect by registering it first; a negative id means failure and yields an empty handle.
 */
#include "core/particles/Particle.h"

#include "core/particles/ParticlesController.h"

namespace Orchardine
{

ParticleCase Particle::Play(float delay) const
{
    int id = ParticlesController::RegisterParticle(*this);
    if (id < 0) return {};
    return ParticlesController::PlayParticle(id, delay);
}

} // namespace Orchardine
