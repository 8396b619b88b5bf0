/*
 * Lets a caller steer a running play without keeping it alive. Each method asks Live() first, so
 * an ended play is left alone.
 */
#include "core/particles/ParticleCase.h"

#include "platform/core/GameObject.h"

namespace Orchardine
{

std::shared_ptr<ParticlePlay> ParticleCase::Live() const
{
    auto state = play.lock();
    // The lock can still succeed after the controller has finished a play but not yet removed it,
    // hence the flag.
    if (!state || state->finished || !state->instance) return nullptr;
    return state;
}

bool ParticleCase::IsValid() const
{
    return Live() != nullptr;
}

Platform::GameObject* ParticleCase::GetGameObject() const
{
    auto state = Live();
    return state ? state->instance.Get() : nullptr;
}

ParticleCase& ParticleCase::SetPosition(const glm::vec3& position)
{
    if (auto state = Live()) state->instance->GetTransform().SetPosition(position);
    return *this;
}

ParticleCase& ParticleCase::SetRotation(const glm::quat& rotation)
{
    if (auto state = Live()) state->instance->GetTransform().SetRotation(rotation);
    return *this;
}

ParticleCase& ParticleCase::SetLocalScale(const glm::vec3& scale)
{
    if (auto state = Live()) state->instance->GetTransform().SetLocalScale(scale);
    return *this;
}

ParticleCase& ParticleCase::SetDuration(float seconds)
{
    // Negative input becomes 0, because a negative timeLeft means waiting for the particles to die
    // out.
    if (auto state = Live()) state->timeLeft = seconds < 0 ? 0 : seconds;
    return *this;
}

void ParticleCase::Stop()
{
    if (auto state = Live()) state->timeLeft = 0;
}

} // namespace Orchardine
