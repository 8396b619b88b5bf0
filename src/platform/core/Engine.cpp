/*
 * Drives the frame loop: it advances the clock, runs fixed steps and per-frame callbacks over the
 * loaded scenes, and then destroys what was queued. New components wait in a list until their
 * Start has run, and the component loop passes over them until then. Starts and destructions are
 * queued as weak references, so an entry may go dead before its turn.
 */
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardine::Platform
{

Engine::Engine(EngineSettings settings) : settings(settings)
{
    if (current) throw std::logic_error("Engine: only one engine may exist at a time");
    current = this;
    if (settings.manualClock)
    {
        auto manual = std::make_unique<ManualClock>();
        // This pointer does not own the clock; it stays valid because `clock` does, and being
        // non-null marks manual stepping.
        manualClock = manual.get();
        clock = std::move(manual);
    }
    else
    {
        clock = std::make_unique<SystemClock>();
    }
    Time::Reset();
    Time::realClock = !settings.manualClock;
    Time::fixedDeltaTime = settings.fixedDeltaTime;
    Time::maximumDeltaTime = settings.maximumDeltaTime;
    // Gives the first frame a starting point, so that it measures time since construction and not
    // since the clock's epoch.
    lastClock = clock->Seconds();
}

Engine::~Engine()
{
    // Routines stop before the objects they may use are destroyed. The second StopAll catches
    // those started during the teardown, and `current` is cleared last because callbacks reach the
    // engine through it.
    routines.StopAll();
    scenes.DestroyAll();
    routines.StopAll();
    current = nullptr;
}

template <class F> void Engine::ForEachRunningComponent(F&& call)
{
    for (Scene* scene : scenes.LoadedScenes())
        scene->ForEachObject(
            [&](GameObject& object)
            {
                if (!object.ActiveInHierarchy()) return;
                auto& components = object.components;
                // The size is read again on each pass because a callback may add components, and
                // the loop ends early if one deactivates the object.
                for (size_t i = 0; i < components.size() && object.ActiveInHierarchy(); ++i)
                {
                    Component* component = components[i].get();
                    // A component added during Update is not started yet, so its first Update
                    // comes in the next frame at the earliest.
                    if (component->started && component->enabled && !component->destroyPending)
                        call(*component);
                }
            });
}

void Engine::AdvanceTime()
{
    double now = clock->Seconds();
    double elapsed = now - lastClock;
    lastClock = now;
    // With the default limit, a stall of 2 s counts as 1/3 s. The rest is dropped, not carried
    // over, since `lastClock` has already moved to `now`.
    float unscaled =
        static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(settings.maximumDeltaTime)));
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::unscaledTime += unscaled;
    Time::time += Time::deltaTime;
    ++Time::frameCount;
}

void Engine::RunFrame()
{
    if (manualClock) manualClock->Advance(settings.frameDelta);
    current = this;
    AdvanceTime();
    scenes.Update();

    // Scaled time feeds the steps, so a time scale of 0 halts them. With a step of 0.02 and frames
    // of 1/60, the first frame leaves 0.0167 and runs none; the second reaches 0.0333, runs one
    // and keeps 0.0133.
    fixedAccumulator += Time::deltaTime;
    while (fixedAccumulator >= settings.fixedDeltaTime && settings.fixedDeltaTime > 0)
    {
        fixedAccumulator -= settings.fixedDeltaTime;
        ++fixedSteps;
        Time::inFixedStep = true;
        // Repeated in each step, so that a component created in one step can have its Start before
        // the FixedUpdate of the next.
        RunPendingStarts();
        ForEachRunningComponent([](Component& c) { c.FixedUpdate(); });
        physicsStep.Invoke();
        routines.Tick(RoutineScheduler::Phase::AfterFixedStep);
        Time::inFixedStep = false;
    }

    beforeUpdate.Invoke();
    RunPendingStarts();
    ForEachRunningComponent([](Component& c) { c.Update(); });
    routines.Tick(RoutineScheduler::Phase::AfterUpdate);
    ForEachRunningComponent([](Component& c) { c.LateUpdate(); });
    render.Invoke();
    routines.Tick(RoutineScheduler::Phase::EndOfFrame);
    frameEnded.Invoke();
    // Kept last, so that objects passed to Destroy during the frame still exist for its remaining
    // phases.
    DestroyPending();
}

void Engine::RunFrame(double delta)
{
    if (!manualClock) throw std::logic_error("Engine::RunFrame(delta) needs a manual clock");
    // RunFrame() adds `frameDelta` itself, so it is taken off here: for a delta of 0.1 and a
    // `frameDelta` of 1/60, the clock moves by 0.0833 and then 0.0167.
    manualClock->Advance(delta - settings.frameDelta);
    RunFrame();
}

void Engine::RunFrames(long count)
{
    for (long i = 0; i < count && !quitRequested; ++i)
        RunFrame();
}

void Engine::RunPendingStarts()
{
    if (pendingStart.empty()) return;
    // The lists keep their storage across frames: components of inactive objects wait here every
    // frame, and looking at them again must not allocate.
    std::vector<WeakRef<Component>>& waiting = startWaiting;
    std::vector<WeakRef<Component>>& batch = startBatch;
    waiting.clear();
    batch.clear();
    // Taking the whole queue out leaves `pendingStart` free to grow while the batch is being
    // walked.
    batch.swap(pendingStart);
    for (auto& ref : batch)
    {
        Component* component = ref.Get();
        if (!component || component->started) continue;
        if (!component->IsActiveAndEnabled())
        {
            waiting.push_back(ref);
            continue;
        }
        component->started = true;
        component->Start();
    }
    // Components queued during these Starts stay queued behind the ones still waiting.
    waiting.insert(waiting.end(), pendingStart.begin(), pendingStart.end());
    // If A is inactive and the Start of B adds C, the queue becomes A, C, and C waits for the next
    // pass.
    pendingStart.swap(waiting);
    waiting.clear();
    batch.clear();
}

void Engine::QueueStart(Component* component)
{
    pendingStart.emplace_back(component);
}
void Engine::QueueDestroy(GameObject* object)
{
    destroyObjects.emplace_back(object);
}
void Engine::QueueDestroy(Component* component)
{
    destroyComponents.emplace_back(component);
}

void Engine::DestroyPending()
{
    // OnDisable and OnDestroy may queue further destruction, so this repeats until both queues are
    // empty.
    while (!destroyObjects.empty() || !destroyComponents.empty())
    {
        // Taken out (destruction may queue more), into lists that keep their storage.
        ScratchList<WeakRef<Component>> components;
        components->swap(destroyComponents);
        for (auto& ref : *components)
        {
            Component* component = ref.Get();
            if (!component) continue;
            // Fetched before the erase below, which frees the component and with it the way to its
            // owner.
            GameObject& owner = component->GetGameObject();
            component->CallDisable();
            routines.StopOwnedBy(component);
            // A component that never had Awake gets no OnDestroy either.
            if (component->awoken) component->OnDestroy();
            component->MarkDead();
            std::erase_if(owner.components, [component](const auto& c) { return c.get() == component; });
        }
        ScratchList<WeakRef<GameObject>> objects;
        objects->swap(destroyObjects);
        for (auto& ref : *objects)
            if (GameObject* object = ref.Get()) object->GetScene()->DestroyNow(*object);
    }
}

void Engine::SendApplicationPause(bool paused)
{
    ForEachRunningComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused)
{
    ForEachRunningComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

} // namespace Orchardine::Platform
