#pragma once

#include <memory>

namespace Orchardine
{
namespace Platform
{
class Scene;
}

class LevelDatabase;

// Builds the game scene: the camera, the board with its dock and input, the level controller, the
// interface root with every page, and the game flow controller that starts them in order.
class GameScene
{
public:
    static constexpr int BUILD_INDEX = 1;
    static constexpr const char* NAME = "Game";

    // The level database is loaded before (a malformed asset stops start-up there) and must outlive
    // the scene.
    static void Build(Platform::Scene& scene, LevelDatabase& database);
};

} // namespace Orchardine
