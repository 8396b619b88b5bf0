/*
 * Connects tile particles to the ParticlesController through two functions, one that turns a name
 * into an id and one that plays an id at a given place and rotation.
 */
#include "game/level/tile/TileParticles.h"

#include "core/particles/ParticleCase.h"
#include "core/particles/ParticlesController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace Orchardine
{

void TileParticles::UseParticlesController()
{
    Backend connected;
    connected.registerParticle = [](std::string_view name)
    {
        int id = ParticlesController::IdOf(name);
        // An unregistered name is logged and becomes -1, the value a tile also uses for no id yet.
        if (ParticlesController::IsRegistered(id)) return id;
        Platform::Log::Warning("[Particles]: no effect named '" + std::string(name) +
                               "' is registered; it will not play");
        return -1;
    };
    connected.play = [](int id, glm::vec3 position, glm::vec3 rotation, float duration)
    {
        ParticleCase play = ParticlesController::PlayParticle(id);
        play.SetPosition(position);
        if (Platform::GameObject* object = play.GetGameObject())
            object->GetTransform().SetEulerAngles(rotation);
        // A duration of zero or less leaves the particle's own duration unchanged.
        if (duration > 0.0f) play.SetDuration(duration);
    };
    SetBackend(std::move(connected));
}

} // namespace Orchardine
