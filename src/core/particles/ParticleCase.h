#pragma once

#include "platform/core/BlockPool.h"
#include "platform/core/WeakRef.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class GameObject;
class ParticleSystem;
} // namespace Platform

// The state of one play of an effect, kept by the ParticlesController while the play runs.
struct ParticlePlay
{
    Platform::WeakRef<Platform::GameObject> instance;
    // On the instance and its children; the play and this list come from the block pool.
    std::vector<Platform::WeakRef<Platform::ParticleSystem>,
                Platform::PoolAllocator<Platform::WeakRef<Platform::ParticleSystem>>>
        systems;
    float timeLeft = -1.0f; // seconds until the instance goes back to its pool; negative: when done
    bool finished = false;
};

// A handle to one play of an effect: the caller places it. Every call does nothing once the play
// has ended (its instance is back in the pool, perhaps playing for someone else), so a handle may be
// kept safely.
class ParticleCase
{
public:
    ParticleCase() = default;
    explicit ParticleCase(std::weak_ptr<ParticlePlay> play) : play(std::move(play)) {}

    bool IsValid() const;
    Platform::GameObject* GetGameObject() const;

    ParticleCase& SetPosition(const glm::vec3& position);
    ParticleCase& SetRotation(const glm::quat& rotation);
    ParticleCase& SetLocalScale(const glm::vec3& scale);
    // Ends the play after `seconds`, even while particles still show.
    ParticleCase& SetDuration(float seconds);
    // Ends the play now: the instance goes back to its pool at the controller's next update.
    void Stop();

private:
    std::shared_ptr<ParticlePlay> Live() const;
    std::weak_ptr<ParticlePlay> play;
};

} // namespace Orchardine
