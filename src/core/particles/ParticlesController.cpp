/*
 * Runs the effects: registering ties a name to a numeric id and an object pool, playing takes an
 * instance from that pool and starts its systems, and Update retires plays that have ended. The
 * static calls work on the one controller installed by Init, and without it they report failure or
 * return an empty result. The plays list owns the state of each play, while the handles given out
 * only observe it.
 */
#include "core/particles/ParticlesController.h"

#include "platform/core/BlockPool.h"
#include "platform/core/ScratchList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PoolManager.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr const char* PREFIX = "[Particles]: ";
}

void ParticlesController::LogNotInitialized()
{
    Log::Error(std::string(PREFIX) + "ParticlesController is not initialized");
}

int ParticlesController::IdOf(std::string_view name)
{
    // FNV-1a, kept positive: the same name gives the same id in every run.
    std::uint32_t hash = 2166136261u;
    // The cast stops bytes above 127 from being sign-extended where char is signed, which would
    // change the hash.
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Clearing the top bit leaves 0 to 2147483647, so -1 stays free to signal a failed
    // registration.
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

void ParticlesController::Init()
{
    // Set before the loop because RegisterParticle is static and reaches the controller through
    // this pointer.
    instance = this;
    for (const auto& particle : particles)
        RegisterParticle(particle);
}

ParticlesController::Registered* ParticlesController::Find(int id)
{
    for (auto& entry : registered)
        if (entry.id == id) return &entry;
    return nullptr;
}

bool ParticlesController::IsRegistered(int id)
{
    return instance && instance->Find(id);
}

int ParticlesController::RegisterParticle(const Particle& particle)
{
    if (!instance)
    {
        LogNotInitialized();
        return -1;
    }
    if (!particle.IsValid())
    {
        Log::Error(std::string(PREFIX) + "cannot register particle '" + particle.Name() +
                   "': it needs a name and a template");
        return -1;
    }
    int id = IdOf(particle.Name());
    if (Registered* existing = instance->Find(id))
    {
        // The same name again is a repeat and returns the existing id, ignoring the new template.
        // A different name with the same hash is refused, since plays are looked up by id alone.
        if (existing->particle.Name() == particle.Name()) return id;
        Log::Error(std::string(PREFIX) + "cannot register particle '" + particle.Name() +
                   "': its id clashes with '" + existing->particle.Name() + "'");
        return -1;
    }
    PoolSettings settings;
    settings.name = "Particle_" + particle.Name();
    settings.objectTemplate = particle.Template();
    settings.container = &instance->GetTransform();
    Pool* pool = PoolManager::AddPool(std::move(settings));
    instance->registered.push_back({id, particle, pool});
    return id;
}

ParticleCase ParticlesController::PlayParticle(std::string_view name, float delay)
{
    return PlayParticle(IdOf(name), delay);
}

ParticleCase ParticlesController::PlayParticle(int id, float delay)
{
    if (!instance)
    {
        LogNotInitialized();
        return {};
    }
    Registered* entry = instance->Find(id);
    if (!entry)
    {
        Log::Warning(std::string(PREFIX) + "no particle registered with id " + std::to_string(id));
        return {};
    }
    GameObject* object = entry->pool->GetPooledObject();
    // A pool that hands out nothing leads to an empty handle, on which later calls have no effect.
    if (!object) return {};
    auto play = std::allocate_shared<ParticlePlay>(PoolAllocator<ParticlePlay>());
    play->instance = object;
    ScratchList<ParticleSystem*> found;
    object->GetComponentsInChildren<ParticleSystem>(*found, true);
    for (ParticleSystem* system : *found)
    {
        // A pooled instance may come from an earlier play, so each system is stopped before it
        // starts again with the new delay.
        system->Stop(true);
        system->Play(delay);
        play->systems.emplace_back(system);
    }
    instance->plays.push_back(play);
    return ParticleCase(play);
}

size_t ParticlesController::ActivePlayCount()
{
    return instance ? instance->plays.size() : 0;
}

void ParticlesController::Finish(ParticlePlay& play)
{
    // Set first, so that handles are already inert when switching the object off or moving it sets
    // off other code.
    play.finished = true;
    if (GameObject* object = play.instance.Get())
    {
        object->SetActive(false);
        // The instance may have been moved under another object while playing; this brings it back
        // to the pool's container.
        object->GetTransform().SetParent(&GetTransform(), false);
    }
}

void ParticlesController::Update()
{
    float delta = Time::DeltaTime();
    for (auto& play : plays)
    {
        GameObject* object = play->instance.Get();
        if (!object || !object->ActiveInHierarchy())
        {
            Finish(*play); // destroyed or switched off by someone else
            continue;
        }
        // Zero or more means a timed play, including the 0 left by Stop(). With 0.05 seconds and
        // frames of 0.02, it counts 0.03, 0.01, -0.01 and finishes on the third update.
        if (play->timeLeft >= 0)
        {
            play->timeLeft -= delta;
            if (play->timeLeft <= 0) Finish(*play);
            continue;
        }
        // One living system keeps the play going; destroyed or disabled ones do not count, and a
        // play without systems ends at its first update.
        bool alive = std::any_of(play->systems.begin(), play->systems.end(),
                                 [](const auto& system)
                                 { return system && system->IsActiveAndEnabled() && system->IsAlive(); });
        if (!alive) Finish(*play);
    }
    // Removal waits until the loop is over, so erasing cannot disturb the iteration.
    std::erase_if(plays, [](const auto& play) { return play->finished; });
}

void ParticlesController::OnDestroy()
{
    // Marks the plays as ended before their state is dropped and the pools are destroyed.
    for (auto& play : plays)
        play->finished = true;
    plays.clear();
    for (auto& entry : registered)
        PoolManager::DestroyPool(entry.pool);
    registered.clear();
    // Cleared only when it still points here, so a controller initialised later stays in place.
    if (instance == this) instance = nullptr;
}

} // namespace Orchardine
