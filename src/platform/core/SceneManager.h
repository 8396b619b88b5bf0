#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <functional>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// Scenes by build index, each made by a registered builder. One scene is active at a time; a
// second, persistent scene holds the objects that survive loads.
class SceneManager
{
public:
    using SceneBuilder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const { return builders.count(buildIndex) != 0; }

    // Replaces the active scene now.
    void LoadScene(int buildIndex);
    // Replaces it over the next frames: progress 0, then 0.9, then activation (when allowed).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }
    // The persistent scene first, then the active one: the order of per-frame calls.
    std::array<Scene*, 2> LoadedScenes() { return {persistent.get(), active.get()}; }

    Event<Scene&> sceneLoaded;

    // Advances pending loads; the engine calls it at the start of every frame.
    void Update();
    void DestroyAll();

private:
    struct Registered
    {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad
    {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        int framesWaited;
    };

    void Activate(int buildIndex);

    std::map<int, Registered> builders;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::vector<PendingLoad> pending;
};

} // namespace Orchardine::Platform
