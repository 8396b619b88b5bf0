#pragma once

#include "core/runtime/Callbacks.h"
#include "game/level/board/LayerSizes.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/controller/BackgroundBehavior.h"
#include "game/level/controller/GameplayTimer.h"
#include "game/level/data/ElementPosition.h"
#include "game/level/data/LevelSave.h"
#include "game/level/data/TileEffectType.h"
#include "game/level/dock/IDockListener.h"
#include "game/level/tile/LevelContext.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

#include <map>
#include <memory>
#include <vector>

namespace Orchardine
{

namespace Platform
{
class GameObject;
}

class BackgroundBehavior;
class BackgroundData;
class DockBehavior;
class IGameFlow;
class LevelDatabase;
class LevelRepresentation;
class LevelScaler;
class LevelSpawnAnimation;
class PreloadedLevelData;
class TileBehavior;
class TileData;
class TileEffect;
struct LevelData;

// Runs one level at a time: loads and unloads boards (random layouts for normal levels, fixed ones
// for scripted levels), moves tiles from the board into the dock and back, notices a won or lost
// level and reports it to the game flow, and answers the board queries of tiles, effects and
// power-ups. One instance lives in the game scene; everything but its authored references is
// static, so the rest of the game calls it without holding it.
class LevelController : public Platform::Component, public IDockListener
{
public:
    // The instance's authored references, supplied by the game scene.
    struct References
    {
        LevelDatabase* database = nullptr;
        LevelSpawnAnimation* levelSpawnAnimation = nullptr;
        LevelScaler* levelScaler = nullptr;
        Platform::GameObject* levelObject = nullptr;
        Platform::GameObject* layersParentObject = nullptr;
        DockBehavior* dock = nullptr;
        // The level progress record; none takes the save store's "level" object.
        LevelSave* levelSave = nullptr;
    };

    explicit LevelController(References references);
    ~LevelController() override;

    // Once, by the game flow at start-up.
    void Init();
    // Loads level number `levelIndex` (0-based) with a random layout.
    void LoadLevel(int levelIndex, SimpleCallback onLevelLoaded = nullptr);
    // Loads a scripted level with a fixed layout; it never counts as won and never saves progress.
    void LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                         const BackgroundData* backgroundData, bool animateDock,
                         SimpleCallback onLevelLoaded = nullptr);
    static void CompleteCustomLevel();
    static void UnloadLevel();
    // Replaces the background; none picks the last one available to the player.
    void LoadBackground(const BackgroundData* backgroundData);

    // The dock can take another tile.
    static bool SubmitIsAllowed();
    // Marks the tile submitted, hands it to the dock, takes it off the board and updates the board.
    // A tile the dock refuses (it is full) stays on the board, no longer marked.
    static void SubmitElement(TileBehavior& tileBehavior);
    static void SubmitElements(const std::vector<TileBehavior*>& tileBehaviors);
    // Puts tiles back on the board (their flights have landed).
    static void RevertElement(TileBehavior& tileBehavior);
    static void RevertElements(const std::vector<TileBehavior*>& tileBehaviors);
    // Takes up to `count` tiles out of the dock, rightmost first, and flies them back to their cells;
    // `callback` runs once per landing tile (once at once when the dock is empty, returning false).
    static bool ReturnTiles(int count, SimpleCallback callback = nullptr);
    // A tile of kind `tileID` straight into the dock, never on the board; none for an unknown kind
    // or a full dock.
    static TileBehavior* SpawnDockTile(int tileID);
    // The tile was marked submitted: its effect, then every board tile's effect, hear of it.
    static void OnTileSubmitted(TileBehavior& tileBehavior);

    // IDockListener
    void OnMatchCompleted() override;
    void OnSlotsFilled() override;
    void SetRaycastEnabled(bool enabled) override { isRaycastEnabled = enabled; }
    // The countdown ran out.
    void OnTimerFinished();

    static TileEffect* GetTileEffect(TileEffectType tileEffectType);
    static std::vector<TileBehavior*> GetActiveTiles(bool ignoreEffects);
    static std::vector<TileBehavior*> GetClickableTiles();
    // Tiles of that kind not yet submitted, stopping once `amount` are found (at least one when any).
    static std::vector<TileBehavior*> GetTilesByType(const TileData* tileData, int amount);
    static std::vector<TileBehavior*> GetNeighbourTiles(const ElementPosition& elementPosition);
    static TileBehavior* GetTile(const ElementPosition& elementPosition);
    static bool HasNeighbourTiles(const ElementPosition& elementPosition);
    // Some board tile can be clicked: it is uncovered and its effect lets it go.
    static bool IsLevelCompletable();
    static void SetBusyState(bool state) { isBusy = state; }
    // Keeps MaxReachedLevelIndex within the database's levels; a change marks the save as required.
    static void ClampMaxReachedLevel();
    // Returns three tiles to the board, re-enables input and restarts a timed level's countdown.
    static void Revive();
    // Coins for the level just won: all of them the first time, a quarter on a replay; 5 with no level.
    static int GetCurrentLevelReward();

    // What a player sees of one board tile (state snapshots, bots, scripts).
    struct BoardTileInfo
    {
        ElementPosition position;
        int kind;       // the kind's index in the database
        bool clickable; // uncovered
        TileEffectType effect;
    };
    // The board tiles in list order; none without a board.
    static std::vector<BoardTileInfo> GetBoardTiles();
    // The kind index of each occupied dock slot, left to right.
    static std::vector<int> GetDockKinds();
    // The world point of a board cell (over which a tap reaches the tile standing there).
    static glm::vec3 GetCellWorldPosition(const ElementPosition& elementPosition);

    static void SetGameFlow(IGameFlow* flow) { gameFlow = flow; }
    static IGameFlow* GameFlow() { return gameFlow; }
    static bool IsGameActive();

    static LevelController* Instance() { return instance; }
    static bool IsLevelLoaded() { return isLevelLoaded; }
    static const LevelData* Level() { return level; }
    static LevelDatabase* Database();
    static LevelSave* Save() { return levelSave; }
    static int MaxReachedLevelIndex();
    static int DisplayedLevelIndex();
    static int LoadedLevelIndex() { return loadedLevelIndex; }
    static Platform::GameObject* LevelObject();
    static LevelRepresentation* GetLevelRepresentation() { return levelRepresentation.get(); }
    static glm::ivec2 EvenLayerSize() { return Sizes().even; }
    static glm::ivec2 OddLayerSize() { return Sizes().odd; }
    static bool IsEvenLayerBigger() { return Sizes().isEvenLayerBigger; }
    static int CurrentReward() { return GetCurrentLevelReward(); }
    static DockBehavior* Dock();
    static bool IsCustomLevel() { return isCustomLevel; }
    static bool IsBusy() { return isBusy; }
    static BackgroundBehavior* Background() { return background.Get(); }
    static void SetBackground(BackgroundBehavior* value) { background = value; }
    static bool IsRaycastEnabled() { return isRaycastEnabled; }
    static void SetIsRaycastEnabled(bool value) { isRaycastEnabled = value; }
    static GameplayTimer* GetGameplayTimer() { return gameplayTimer.get(); }
    static bool FirstTimeCompletedLevel() { return firstTimeCompletedLevel; }

    // Raised on every load with the level number (0 for a custom level), for the power-ups.
    static inline Platform::Event<int> LevelLoaded;
    // Raised on every unload, for the power-ups.
    static inline Platform::Event<> LevelUnloaded;
    // The game screen's level number (the 1-based number of a normal level).
    static inline Platform::Event<int> LevelNumberChanged;
    // The game screen switches to its tutorial look for a custom level.
    static inline Platform::Event<> CustomLevelShown;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    class Context;

    static LayerSizes Sizes();
    // Marks the tile submitted and hands it to the dock; takes it off the board only when the dock
    // accepted it. Whether it did.
    static bool MoveToDock(TileBehavior& tileBehavior);
    // After tiles left the board: uncovers the tiles beneath them, and frees the tiles that effects
    // lock when nothing else is left to click.
    static void OnBoardChanged();
    void ShowLevelObject();
    void BuildBoard(const LevelData& levelData);
    void PlaySpawnAnimation(SimpleCallback onLevelLoaded);
    void CreateEffectComponents();

    References references;
    LevelSave ownSave;
    std::shared_ptr<LevelSave> savedLevel;
    std::vector<TileEffect*> effectComponents;
    Platform::WeakRef<Platform::GameObject> effectsNode;
    std::unique_ptr<Context> context;
    int timerSubscription = 0;

    static inline LevelController* instance = nullptr;
    static inline bool isLevelLoaded = false;
    static inline const LevelData* level = nullptr;
    static inline LevelSave* levelSave = nullptr;
    static inline int loadedLevelIndex = 0;
    static inline std::unique_ptr<LevelRepresentation> levelRepresentation;
    static inline std::map<TileEffectType, TileEffect*> effectsLink;
    static inline Platform::WeakRef<BackgroundBehavior> background;
    static inline bool isCustomLevel = false;
    static inline bool isRaycastEnabled = true;
    static inline bool firstTimeCompletedLevel = false;
    static inline bool isBusy = false;
    static inline std::unique_ptr<GameplayTimer> gameplayTimer;
    static inline IGameFlow* gameFlow = nullptr;
    // Tiles flying back from the dock (undo, revive), and the level they fly back into.
    static inline std::vector<Platform::WeakRef<TileBehavior>> returningTiles;
    static inline int returnGeneration = 0;
};

} // namespace Orchardine
