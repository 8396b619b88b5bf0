#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

namespace Orchardine
{

// The particle module as tiles and tile effects use it: a particle is registered by name once and
// played by its id. Without a module every registration answers −1, and an id of −1 plays nothing.
class TileParticles
{
public:
    struct Backend
    {
        std::function<int(std::string_view name)> registerParticle;
        // id, world position, rotation (Euler degrees), duration in seconds (0: the particle's own)
        std::function<void(int id, glm::vec3 position, glm::vec3 rotation, float duration)> play;
    };

    static void SetBackend(Backend value) { backend() = std::move(value); }
    static void ResetBackend() { backend() = {}; }
    // Plays through the game's ParticlesController: a name registers when the controller has an
    // effect of that name (else "[Particles]: ..." warns and the id is −1); a play is placed
    // at the position with the rotation and, for a duration above 0, ends after it.
    static void UseParticlesController();

    static int Register(std::string_view name)
    {
        return backend().registerParticle && !name.empty() ? backend().registerParticle(name) : -1;
    }
    static void Play(int id, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f), float duration = 0.0f)
    {
        if (id != -1 && backend().play) backend().play(id, position, rotation, duration);
    }

private:
    static Backend& backend()
    {
        static Backend instance;
        return instance;
    }
};

} // namespace Orchardine
