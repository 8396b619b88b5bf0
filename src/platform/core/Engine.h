#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <vector>

namespace Orchardine::Platform
{

class Component;
class GameObject;

struct EngineSettings
{
    // A manual clock steps `frameDelta` every frame, as fast as the CPU allows (tests, headless).
    bool manualClock = false;
    double frameDelta = 1.0 / 60.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
};

// The main loop. One engine exists at a time; a frame runs, in order: pending scene loads, the
// physics steps (FixedUpdate, then routines waiting for a step), input (`beforeUpdate`), Start of new
// components, Update, routines, LateUpdate, drawing (`render`), end-of-frame routines, and last the
// destruction of everything destroyed during the frame.
class Engine
{
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current; }

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }
    const EngineSettings& Settings() const { return settings; }
    // The manual clock, or nullptr with the system clock.
    ManualClock* Manual() { return manualClock; }

    // Runs one frame; with a manual clock it first advances it by `frameDelta`.
    void RunFrame();
    void RunFrames(long count);
    // With a manual clock, advances it by `delta` instead and runs one frame.
    void RunFrame(double delta);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    long FixedStepCount() const { return fixedSteps; }

    Event<> beforeUpdate;
    Event<> physicsStep;
    Event<> render;
    Event<> frameEnded;

private:
    friend class Component;
    friend class GameObject;

    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

    void AdvanceTime();
    void RunPendingStarts();
    void DestroyPending();
    template <class F> void ForEachRunningComponent(F&& call);

    static inline Engine* current = nullptr;

    EngineSettings settings;
    std::unique_ptr<IClock> clock;
    ManualClock* manualClock = nullptr;
    SceneManager scenes;
    RoutineScheduler routines;
    std::vector<WeakRef<Component>> pendingStart;
    std::vector<WeakRef<Component>> startBatch, startWaiting; // RunPendingStarts' reused lists
    std::vector<WeakRef<GameObject>> destroyObjects;
    std::vector<WeakRef<Component>> destroyComponents;
    double lastClock = 0;
    double fixedAccumulator = 0;
    long fixedSteps = 0;
    bool quitRequested = false;
};

} // namespace Orchardine::Platform
