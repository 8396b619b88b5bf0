/*
 * Moves the player between the menu, a level and the result pages. Awake publishes this instance,
 * then connects page requests and level events; Start opens the menu. Page requests run the static
 * methods, which drive the level controller, pages, ads, lives and saves. The level controller
 * answers through OnLevelCompleted and OnLevelFailed. The shared flag isGameActive gates both:
 * loading a level, reviving or ActivateGame sets it, and a result clears it, so a second notice
 * does nothing until it is set again.
 */
#include "game/flow/GameController.h"

#include "core/ads/AdsManager.h"
#include "core/particles/ParticlesController.h"
#include "core/save/SaveController.h"
#include "core/startup/GameLoading.h"
#include "core/tween/Tween.h"
#include "core/ui/UIController.h"
#include "game/flow/IMapBehavior.h"
#include "game/level/controller/LevelController.h"
#include "game/input/RaycastController.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "modules/lives/LivesSystem.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUUIController.h"
#include "modules/tutorial/TutorialController.h"

namespace Orchardine
{

GameController::GameController(References references) : references(std::move(references)) {}

// Usable before Awake and after OnDestroy, when it returns the built-in defaults. Otherwise the
// reference points into the live controller and must not be kept beyond it.
const GameData& GameController::Data()
{
    static const GameData defaults;
    return gameController ? gameController->references.data : defaults;
}

void GameController::Awake()
{
    gameController = this;
    isGameActive = false;
    // Both this and the instance pointer are set before any Init below, so code run from there can
    // already reach the flow.
    LevelController::SetGameFlow(this);
    if (references.uiController) references.uiController->Init();
    WirePages();
    if (references.particlesController) references.particlesController->Init();
    if (references.powerUpController)
    {
        references.powerUpController->Init();
        references.powerUpController->InitBehaviors(references.powerUpPanel);
    }
    PUUIController::SetGameActivator([] { ActivateGame(); });
    // Subscribed before the level controller's Init, so no level event raised from there is
    // missed. The tokens are kept for OnDestroy.
    levelLoadedSubscription =
        LevelController::LevelLoaded.Subscribe([](int index) { PUController::OnLevelLoaded(index); });
    levelUnloadedSubscription =
        LevelController::LevelUnloaded.Subscribe([] { PUController::ResetBehaviors(); });
    if (references.levelController) references.levelController->Init();
    if (GameplayTimer* timer = LevelController::GetGameplayTimer())
        timer->SetPauseQuery([] { return UIController::IsPopupOpened(); }); // pop-ups pause the countdown
    TutorialController::Init(references.tutorialsRoot);
    if (references.uiController) references.uiController->InitPages();
    AdsManager::TryToLoadFirstAds();
}

// A page that is not found simply leaves its requests unconnected. The handlers capture nothing
// and go through static methods, so none of them holds a pointer to this controller.
void GameController::WirePages()
{
    UIComplete::infiniteLevels = references.data.infiniteLevels;
    if (auto* menu = UIController::GetPage<UIMainMenu>())
        menu->playRequested.Subscribe([](int levelIndex) { LoadLevel(levelIndex, nullptr); });
    if (auto* game = UIController::GetPage<UIGame>()) game->exitRequested.Subscribe([] { ReturnToMenu(); });
    if (auto* complete = UIController::GetPage<UIComplete>())
    {
        complete->nextRequested.Subscribe([] { LoadNextLevel(nullptr); });
        complete->homeRequested.Subscribe([] { ReturnToMenu(); });
    }
    if (auto* gameOver = UIController::GetPage<UIGameOver>())
    {
        gameOver->replayRequested.Subscribe([] { ReplayLevel(); });
        gameOver->menuRequested.Subscribe([] { ReturnToMenu(); });
        gameOver->reviveRequested.Subscribe(
            []
            {
                Revive();
                UIController::HidePage<UIGameOver>();
                UIController::ShowPage<UIGame>();
            });
    }
}

void GameController::Start()
{
    // The first-level tutorial joins here once it exists; until then every start opens the menu.
    ShowMenu();
    GameLoading::MarkAsReadyToHide();
}

void GameController::OnDestroy()
{
    // If a later controller's Awake has replaced the pointer, the activator and game flow now
    // belong to that one, and clearing them here would cut it off.
    if (gameController != this) return;
    LevelController::LevelLoaded.Unsubscribe(levelLoadedSubscription);
    LevelController::LevelUnloaded.Unsubscribe(levelUnloadedSubscription);
    PUUIController::SetGameActivator(nullptr);
    LevelController::SetGameFlow(nullptr);
    TutorialController::Unload();
    gameController = nullptr;
    isGameActive = false;
}

void GameController::ShowMenu()
{
    if (gameController && gameController->references.mapBehavior)
        gameController->references.mapBehavior->Show();
    UIController::ShowPage<UIMainMenu>();
    AdsManager::EnableBanner();
}

// Only the life lock, the interstitial and the map happen at once; the level is built in the
// callback given to HidePage. The index and callback are captured by value because they must
// outlast this call.
void GameController::LoadLevel(int index, SimpleCallback onLevelLoaded)
{
    if (!gameController) return;
    LivesSystem::LockLife();
    AdsManager::ShowInterstitial(nullptr, "Default", false);
    if (gameController->references.mapBehavior) gameController->references.mapBehavior->Hide();
    UIController::HidePage<UIMainMenu>(
        [index, onLevelLoaded]
        {
            // The controller may have been destroyed between the request and this callback, so it
            // is checked again.
            if (!gameController) return;
            AdsManager::EnableBanner();
            if (LevelController* level = gameController->references.levelController)
                level->LoadLevel(index, onLevelLoaded);
            UIController::ShowPage<UIGame>();
            // Set after LoadLevel returns, so when the flag was off before, a result reported
            // while the level is being built is ignored.
            isGameActive = true;
        });
}

// Starts at once, without the life lock, interstitial, map and menu steps of LoadLevel. It does
// nothing at all without a level controller.
void GameController::LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                     const BackgroundData* backgroundData, bool animateDock,
                                     SimpleCallback onLevelLoaded)
{
    if (!gameController || !gameController->references.levelController) return;
    gameController->references.levelController->LoadCustomLevel(levelData, preloadedLevelData, backgroundData,
                                                                animateDock, std::move(onLevelLoaded));
    UIController::ShowPage<UIGame>();
    isGameActive = true;
}

void GameController::OnLevelCompleted()
{
    if (!isGameActive) return;
    LivesSystem::UnlockLife(false); // a won level keeps its life, even if the game is shut on the win page
    SaveController::Save(false, true);
    UIController::HidePage<UIGame>([] { UIController::ShowPage<UIComplete>(); });
    isGameActive = false;
}

void GameController::OnLevelFailed()
{
    if (!isGameActive) return;
    // Closes board input first, so presses no longer reach tiles while the pages change.
    RaycastController::Disable();
    SaveController::Save(false, true);
    LivesSystem::UnlockLife(true);
    UIController::HidePage<UIGame>([] { UIController::ShowPage<UIGameOver>(); });
    isGameActive = false;
}

// Adds nothing to the index: DisplayedLevelIndex must already have moved on, or this loads the
// same level as ReplayLevel would.
void GameController::LoadNextLevel(SimpleCallback onLevelLoaded)
{
    LoadLevel(LevelController::DisplayedLevelIndex(), std::move(onLevelLoaded));
}

void GameController::ReplayLevel()
{
    isGameActive = false;
    SaveController::Save(false, true);
    // LoadLevel does its work from the callback of hiding the main menu, so the menu is shown
    // first to give it a page to hide.
    UIController::ShowPage<UIMainMenu>();
    LoadLevel(LevelController::DisplayedLevelIndex(), nullptr);
}

void GameController::ReturnToMenu()
{
    // Cleared before unloading, so a result reported during UnloadLevel is ignored.
    isGameActive = false;
    LevelController::UnloadLevel();
    if (gameController && gameController->references.mapBehavior)
        gameController->references.mapBehavior->Show();
    AdsManager::ShowInterstitial(nullptr, "Default", false);
    UIController::ShowPage<UIMainMenu>();
    AdsManager::EnableBanner();
    SaveController::Save(false, true);
}

void GameController::Revive()
{
    LevelController::Revive();
    // The flag is left to a deferred callback instead of being set here, so a result reported
    // while the board is still being revived finds the game inactive.
    Tween::NextFrame([] { isGameActive = true; }, 1, true);
}

} // namespace Orchardine
