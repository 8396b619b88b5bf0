/*
 * Runs a tween that changes nothing and polls a particle system instead, completing itself once
 * the system reports that it is done. The weak reference lets it notice that the system was
 * destroyed.
 */
#include "core/tween/ParticleTweenCases.h"

#include "platform/core/WeakRef.h"

#include <memory>

namespace Orchardine
{

namespace
{
class WaitForEndCase final : public TweenCase
{
public:
    explicit WaitForEndCase(Platform::ParticleSystem& particleSystem) : particleSystem(&particleSystem) {}
    bool Validate() override { return particleSystem.IsAlive(); }
    Platform::GameObject* ParentObject() const override
    {
        Platform::ParticleSystem* system = particleSystem.Get();
        return system ? &system->GetGameObject() : nullptr;
    }
    void Invoke(float) override
    {
        // Two different questions: Get tells whether the object still exists, the system's own
        // IsAlive whether it still has something to play or show.
        if (Platform::ParticleSystem* system = particleSystem.Get(); system && !system->IsAlive()) Complete();
    }
    // Waiting has no end value to write.
    void DefaultComplete() override {}

private:
    Platform::WeakRef<Platform::ParticleSystem> particleSystem;
};
} // namespace

TweenCase::Ptr ParticleTweenCases::WaitForEnd(Platform::ParticleSystem& particleSystem, bool unscaledTime,
                                              UpdateMethod updateMethod)
{
    return TweenCase::Make<WaitForEndCase>(particleSystem)
        ->Configure(TweenCase::ENDLESS_DURATION, 0, unscaledTime, updateMethod)
        .StartTween();
}

} // namespace Orchardine
