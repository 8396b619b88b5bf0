#pragma once

namespace Orchardine
{
namespace Platform
{
class Scene;
}

// Builds the loading scene: the start-up object with the init modules in their authored order, and
// the loading screen that runs start-up and then loads the game scene.
class LoadingScene
{
public:
    static constexpr int BUILD_INDEX = 0;
    static constexpr const char* NAME = "Loading";

    static void Build(Platform::Scene& scene);
};

} // namespace Orchardine
