#pragma once

#include "core/runtime/Callbacks.h"
#include "game/flow/GameData.h"
#include "game/level/controller/IGameFlow.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{

class BackgroundData;
class IMapBehavior;
class LevelController;
class ParticlesController;
class PreloadedLevelData;
class PUController;
class PUUIController;
class UIController;
struct LevelData;

// The game scene's conductor: initialises the scene's controllers in order, opens the menu (or the
// first-level tutorial), and carries the player between the screens around a level.
class GameController : public Platform::Component, public IGameFlow
{
public:
    struct References
    {
        GameData data;
        UIController* uiController = nullptr;
        ParticlesController* particlesController = nullptr;
        LevelController* levelController = nullptr;
        PUController* powerUpController = nullptr;
        PUUIController* powerUpPanel = nullptr; // the game screen's row of power-up buttons
        IMapBehavior* mapBehavior = nullptr;
        Platform::GameObject* tutorialsRoot = nullptr; // the node the tutorials are found under
    };

    explicit GameController(References references);

    static GameController* Instance() { return gameController; }
    static const GameData& Data();
    static bool GetIsGameActive() { return isGameActive; }

    static void LoadLevel(int index, SimpleCallback onLevelLoaded = nullptr);
    static void LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                const BackgroundData* backgroundData, bool animateDock,
                                SimpleCallback onLevelLoaded = nullptr);
    static void LoadNextLevel(SimpleCallback onLevelLoaded = nullptr);
    static void ReplayLevel();
    static void ReturnToMenu();
    static void Revive();
    static void ActivateGame() { isGameActive = true; }

    // IGameFlow (the level controller's notices)
    bool IsGameActive() const override { return isGameActive; }
    void OnLevelCompleted() override;
    void OnLevelFailed() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void ShowMenu();
    void WirePages();

    References references;
    int levelLoadedSubscription = 0;
    int levelUnloadedSubscription = 0;

    static inline GameController* gameController = nullptr;
    static inline bool isGameActive = false;
};

} // namespace Orchardine
