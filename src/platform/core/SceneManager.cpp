/*
 * Keeps scene builders by index and swaps the active scene, either at once or over several Update
 * calls. Both ways end in Activate, which empties the old scene, builds the new one and then
 * announces it; the persistent scene is untouched by a load.
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

namespace Orchardine::Platform
{

SceneManager::SceneManager()
    : persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active(std::make_unique<Scene>("Untitled", -1))
{
}

SceneManager::~SceneManager()
{
    DestroyAll();
}

void SceneManager::DestroyAll()
{
    pending.clear();
    if (active) active->DestroyAll();
    if (persistent) persistent->DestroyAll();
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder)
{
    builders[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::Activate(int buildIndex)
{
    auto it = builders.find(buildIndex);
    if (it == builders.end())
        throw std::out_of_range("SceneManager: no scene registered under index " +
                                std::to_string(buildIndex));
    active->DestroyAll();
    // Replaced before the builder runs, so code called from the builder already gets the new scene
    // from ActiveScene.
    active = std::make_unique<Scene>(it->second.name, buildIndex);
    if (it->second.builder) it->second.builder(*active);
    sceneLoaded.Invoke(*active);
}

void SceneManager::LoadScene(int buildIndex)
{
    Activate(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    if (!IsRegistered(buildIndex))
        throw std::out_of_range("SceneManager: no scene registered under index " +
                                std::to_string(buildIndex));
    auto operation = std::make_shared<AsyncOperation>();
    pending.push_back({buildIndex, operation, 0});
    return operation;
}

void SceneManager::Update()
{
    if (pending.empty()) return;
    // Only the oldest load advances. Its first Update just counts, the second sets 0.9, and the
    // third or a later one activates once allowed; until then the loads behind it wait.
    PendingLoad& load = pending.front();
    if (load.framesWaited++ == 0) return; // the request's own frame
    load.operation->progress = 0.9f;
    if (load.framesWaited < 3 || !load.operation->allowSceneActivation) return;
    // Copied and removed first, because a builder or handler may queue another load, which can
    // reallocate the vector under the reference.
    PendingLoad finished = load;
    pending.erase(pending.begin());
    Activate(finished.buildIndex);
    finished.operation->progress = 1.0f;
    finished.operation->isDone = true;
    finished.operation->completed.Invoke();
}

} // namespace Orchardine::Platform
