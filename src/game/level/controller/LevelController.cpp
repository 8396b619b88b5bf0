/*
 * Runs a level from loading to win or loss and moves tiles between the board and the dock. Init
 * prepares the database, the dock, the save record and the input gate; LoadLevel or
 * LoadCustomLevel then builds the board, and input opens once the spawn animation reports back. A
 * submitted tile goes into the dock first and leaves the board after that, and tiles coming back
 * rejoin the board when their flight ends. Much of the state is static and shared by the static
 * methods, so OnDestroy has to reset it by hand.
 */
#include "game/level/controller/LevelController.h"

#include "core/audio/AudioController.h"
#include "core/save/SaveController.h"
#include "core/ui/UIController.h"
#include "game/input/RaycastController.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/controller/BackgroundBehavior.h"
#include "game/level/controller/IGameFlow.h"
#include "game/level/data/LevelDatabase.h"
#include "game/level/data/PreloadedLevelData.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/effects/TileEffectFactory.h"
#include "game/level/scaler/LevelScaler.h"
#include "game/level/spawn/LevelSpawnAnimation.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/tile/TileEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Pool.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace Orchardine
{

namespace
{
// The progress record's fields, to tell whether an operation changed it.
auto ProgressOf(const LevelSave& save)
{
    // make_tuple copies the values, so a snapshot taken before an operation keeps the old progress
    // while the record itself changes.
    return std::make_tuple(save.MaxReachedLevelIndex, save.RealLevelIndex, save.DisplayLevelIndex,
                           save.IsPlayingRandomLevel, save.LastPlayerLevelIndex);
}
} // namespace

// The level as tiles and effects see it.
class LevelController::Context final : public ILevelContext
{
public:
    bool SubmitIsAllowed() const override { return LevelController::SubmitIsAllowed(); }
    void SubmitElement(TileBehavior& tile) override { LevelController::SubmitElement(tile); }
    void OnTileSubmitted(TileBehavior& tile) override { LevelController::OnTileSubmitted(tile); }
    std::vector<TileBehavior*> GetNeighbourTiles(const ElementPosition& position) const override
    {
        return LevelController::GetNeighbourTiles(position);
    }
    int CountDockTiles(const TileBehavior& tile) const override
    {
        DockBehavior* dock = LevelController::Dock();
        return dock ? dock->CountTiles(tile) : 0;
    }
    bool IsGameActive() const override { return LevelController::IsGameActive(); }
};

// From here on the static accessors find their scene references through this instance, and tiles
// and effects reach the level through the registered context.
LevelController::LevelController(References references)
    : references(references), context(std::make_unique<Context>())
{
    instance = this;
    LevelContext::Set(context.get());
}

LevelController::~LevelController()
{
    LevelContext::Release(context.get());
    // If a newer controller has already registered itself, its pointer must survive the end of
    // this one.
    if (instance == this) instance = nullptr;
}

LevelDatabase* LevelController::Database()
{
    return instance ? instance->references.database : nullptr;
}
DockBehavior* LevelController::Dock()
{
    return instance ? instance->references.dock : nullptr;
}
Platform::GameObject* LevelController::LevelObject()
{
    return instance ? instance->references.levelObject : nullptr;
}

int LevelController::MaxReachedLevelIndex()
{
    return levelSave ? levelSave->MaxReachedLevelIndex : 0;
}
int LevelController::DisplayedLevelIndex()
{
    return levelSave ? levelSave->DisplayLevelIndex : 0;
}

bool LevelController::IsGameActive()
{
    return gameFlow && gameFlow->IsGameActive();
}

LayerSizes LevelController::Sizes()
{
    return level ? LayerSizes::Of(*level) : LayerSizes{};
}

// The order matters: effect components are handed to the database before its effects are linked,
// and the save record is chosen before the background, which is picked by progress.
void LevelController::Init()
{
    if (references.levelScaler) references.levelScaler->Init();

    gameplayTimer = std::make_unique<GameplayTimer>();
    // An open pop-up holds the countdown without clearing its active flag, so it goes on by itself
    // once the pop-up closes.
    gameplayTimer->SetPauseQuery([] { return UIController::IsPopupOpened(); });
    timerSubscription = gameplayTimer->OnTimerFinished.Subscribe([this] { OnTimerFinished(); });

    CreateEffectComponents();
    if (references.database) references.database->Init();
    if (references.dock) references.dock->Init(*this);

    if (references.levelSave)
        levelSave = references.levelSave;
    else
    {
        // Without the save store (which logs why) progress lives in a record of this controller.
        if constexpr (std::is_base_of_v<ISaveObject, LevelSave>)
            savedLevel = SaveController::GetSaveObject<LevelSave>("level");
        // One of the three sources has been taken by now, so levelSave is not null and LoadLevel
        // can dereference it unchecked.
        levelSave = savedLevel ? savedLevel.get() : &ownSave;
    }
    // The record comes from a file; a value the game never writes must not reach a level load.
    if (references.database && levelSave->Validate(references.database->AmountOfLevels()))
        SaveController::MarkAsSaveIsRequired();

    GetGameObject().AddComponent<RaycastController>();
    RaycastController::SetActive(true);
    // Both questions are asked through callbacks, so the answers follow the current state.
    // UnloadLevel leaves isLevelLoaded as it is; between levels it is the missing board that
    // closes the gate.
    RaycastController::SetLevelGate(
        {[] { return isRaycastEnabled; }, [] { return isLevelLoaded && levelRepresentation; }});

    effectsLink = references.database ? references.database->LinkTileEffects<TileEffect>()
                                      : std::map<TileEffectType, TileEffect*>{};

    LoadBackground(nullptr);
}

// The components share one child node. An entry for which the factory gives no component is
// skipped, so GetTileEffect may later answer null for a kind the database lists.
void LevelController::CreateEffectComponents()
{
    effectComponents.clear();
    if (!references.database) return;
    Platform::GameObject* node = Platform::GameObject::Create("Tile Effects", &GetTransform());
    effectsNode = node;
    for (const TileEffectEntry& entry : references.database->TileEffects())
        if (TileEffect* effect = TileEffectFactory::Create(entry, *node)) effectComponents.push_back(effect);
    references.database->SetTileEffectComponents(effectComponents);
}

void LevelController::ShowLevelObject()
{
    if (references.levelObject) references.levelObject->SetActive(true);
    // The scaler must be recalculated for this level's layers before its field center is read
    // below, or the layers' parent would be placed for the previous board.
    if (references.levelScaler && level)
        references.levelScaler->Recalculate(LayerSizes::Of(*level), level->AmountOfLayers());
    if (references.layersParentObject && references.levelScaler)
    {
        glm::vec2 center = references.levelScaler->LevelFieldCenter();
        references.layersParentObject->GetTransform().SetPosition(glm::vec3(center.x, center.y, 0.0f));
    }
}

// A missing parent object is passed on as null. The board receives GetTileEffect as its lookup,
// which reads the table linked in Init.
void LevelController::BuildBoard(const LevelData& levelData)
{
    Platform::Transform* parent =
        references.layersParentObject ? &references.layersParentObject->GetTransform() : nullptr;
    levelRepresentation =
        std::make_unique<LevelRepresentation>(levelData, parent, &LevelController::GetTileEffect);
}

// Input stays off until the completion step runs, either when the animation calls it or at once if
// there is no animation. The level counts as loaded before the caller's callback runs, so that
// callback can already rely on the loaded state.
void LevelController::PlaySpawnAnimation(SimpleCallback onLevelLoaded)
{
    RaycastController::SetActive(false);
    auto completed = [onLevelLoaded = std::move(onLevelLoaded)]()
    {
        isLevelLoaded = true;
        RaycastController::Enable();
        isBusy = false;
        if (onLevelLoaded) onLevelLoaded();
    };
    if (references.levelSpawnAnimation)
        references.levelSpawnAnimation->Play(*levelRepresentation, completed);
    else
    {
        // Without the animation the covering states have to be applied here, so that the tiles are
        // right before input opens.
        levelRepresentation->UpdateStates(false);
        completed();
    }
}

// Negative or too large indices are not checked here: ResolveLevel turns the requested index into
// the authored level to play, while the requested index stays the displayed one. With no database
// or no levels it returns early and the callback is not called.
void LevelController::LoadLevel(int levelIndex, SimpleCallback onLevelLoaded)
{
    LevelDatabase* database = references.database;
    if (!database || database->AmountOfLevels() == 0)
    {
        Platform::Log::Error("[Level]: No levels to load.");
        return;
    }
    // The old board goes before the level pointer changes, so its tiles return to their pools
    // first.
    if (levelRepresentation) UnloadLevel();

    const auto progress = ProgressOf(*levelSave);
    int real = database->ResolveLevel(levelIndex, *levelSave);
    levelSave->DisplayLevelIndex = levelIndex;
    // The level chosen (a random one beyond the authored levels) must be the one played after a
    // restart too.
    if (ProgressOf(*levelSave) != progress) SaveController::MarkAsSaveIsRequired();
    SaveController::Save(false, true);

    loadedLevelIndex = levelIndex;
    firstTimeCompletedLevel = false;
    isBusy = true;
    isCustomLevel = false;

    level = database->GetLevel(real);
    // Listeners are told before the board exists, so they must not ask for tiles yet. The first
    // event carries the index from zero and the second the number from one: index 4 gives 4, then
    // 5.
    LevelLoaded.Invoke(levelIndex);
    LevelNumberChanged.Invoke(levelIndex + 1);

    ShowLevelObject();

    // A countdown left over from an earlier level never runs into this one.
    gameplayTimer->Reset();
    if (level->timer.enabled)
    {
        // StartTimer copies the maximum into the running time, so the maximum has to be set first.
        gameplayTimer->SetMaxTime(static_cast<float>(level->timer.value));
        gameplayTimer->StartTimer();
    }

    std::vector<TileData*> kinds = database->AvailableForLevel(*level);
    BuildBoard(*level);
    levelRepresentation->SpawnObjects(kinds);

    PlaySpawnAnimation(std::move(onLevelLoaded));

    if (references.dock) references.dock->PlayAppearAnimation();
    LoadBackground(nullptr);
}

// Plays a fixed layout outside the player's progress: the save record is not touched and the
// loaded index is -1. The controller keeps a pointer to levelData, so the caller must keep that
// object alive for as long as the level is in use.
void LevelController::LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                      const BackgroundData* backgroundData, bool animateDock,
                                      SimpleCallback onLevelLoaded)
{
    level = &levelData;
    loadedLevelIndex = -1;
    firstTimeCompletedLevel = false;
    isBusy = true;
    isCustomLevel = true;
    LevelLoaded.Invoke(0);
    CustomLevelShown.Invoke();

    ShowLevelObject();
    gameplayTimer->Reset();

    BuildBoard(levelData);
    if (references.database) levelRepresentation->SpawnObjects(preloadedLevelData, *references.database);

    PlaySpawnAnimation(std::move(onLevelLoaded));

    if (animateDock && references.dock) references.dock->PlayAppearAnimation();
    LoadBackground(backgroundData);
}

// Leaves a custom level without recording a win or reporting to the game flow; OnMatchCompleted
// ignores custom levels, so their end has to come through this call.
void LevelController::CompleteCustomLevel()
{
    if (levelRepresentation) UnloadLevel();
    isCustomLevel = false;
}

void LevelController::UnloadLevel()
{
    LevelUnloaded.Invoke();
    // Tiles flying back from the dock are on neither the board nor the dock: put them away too.
    ++returnGeneration;
    std::vector<Platform::WeakRef<TileBehavior>> returning;
    // The shared list is emptied before the walk, so clearing a tile cannot disturb the loop
    // through a change to returningTiles.
    returning.swap(returningTiles);
    for (const auto& ref : returning)
        if (TileBehavior* tile = ref.Get()) tile->Clear();
    // The dock's tiles are still children of the layer nodes: they go back to their pools before
    // the board destroys those nodes (which would mark them destroyed, yet they would live on).
    DockBehavior* dock = instance ? instance->references.dock : nullptr;
    if (dock) dock->DisposeQuickly();
    if (levelRepresentation)
    {
        levelRepresentation->Clear();
        levelRepresentation.reset();
    }
    if (gameplayTimer) gameplayTimer->Reset();
    // The steps above also work without a live controller; those below need its scene references.
    if (!instance) return;
    if (instance->references.levelSpawnAnimation) instance->references.levelSpawnAnimation->Clear();
    if (dock) dock->HideSlots();
}

// Replaces the current background. Null asks the database for the one matching the highest level
// reached; if that yields no valid template, the level is left without a background.
void LevelController::LoadBackground(const BackgroundData* backgroundData)
{
    if (BackgroundBehavior* current = background.Get())
        Platform::GameObject::Destroy(&current->GetGameObject());
    background.Reset();

    if (!backgroundData && references.database)
        backgroundData = references.database->GetLastAvailableBackgroundData(MaxReachedLevelIndex());
    if (!backgroundData || !backgroundData->BackgroundTemplate().IsValid()) return;

    Platform::GameObject* object = backgroundData->BackgroundTemplate().Instantiate();
    if (object) background = object->GetComponentInChildren<BackgroundBehavior>(true);
}

bool LevelController::SubmitIsAllowed()
{
    DockBehavior* dock = Dock();
    return dock && !dock->IsFilled();
}

// Marks the tile as submitted before the dock receives it and takes the mark back on refusal, so a
// refused tile is still on the board in its earlier state. Returns whether the dock took it.
bool LevelController::MoveToDock(TileBehavior& tileBehavior)
{
    tileBehavior.MarkAsSubmitted();
    DockBehavior* dock = Dock();
    // A tile leaves the board only for a place in the dock: refused, it would be in neither.
    if (!dock || !dock->SubmitToSlot(tileBehavior, false))
    {
        tileBehavior.ResetSubmitState();
        return false;
    }
    if (levelRepresentation) levelRepresentation->RemoveObject(&tileBehavior);
    return true;
}

void LevelController::SubmitElement(TileBehavior& tileBehavior)
{
    MoveToDock(tileBehavior);
    OnBoardChanged();
}

// Covering states are refreshed once after the whole batch: three tiles cause three moves but a
// single update, and effects are not asked about missing moves halfway through. The list must not
// hold null.
void LevelController::SubmitElements(const std::vector<TileBehavior*>& tileBehaviors)
{
    for (TileBehavior* tile : tileBehaviors)
        MoveToDock(*tile);
    OnBoardChanged();
}

void LevelController::OnBoardChanged()
{
    if (!levelRepresentation) return;
    // The states must be fresh before IsLevelCompletable looks at them, because the move may have
    // uncovered tiles that are now clickable.
    levelRepresentation->UpdateStates(true);
    if (levelRepresentation->Tiles().empty() || IsLevelCompletable() || !IsGameActive()) return;
    // Effects leave their tiles as they let go; walk a copy of the list.
    std::vector<TileBehavior*> tiles = levelRepresentation->Tiles();
    for (TileBehavior* tile : tiles)
        if (TileEffect* effect = tile->Effect()) effect->OnNoMoveLeft();
}

void LevelController::OnTileSubmitted(TileBehavior& tileBehavior)
{
    if (!IsGameActive()) return;
    // The submitted tile's own effect hears first, then the effects on the tiles that are still
    // listed on the board.
    if (TileEffect* effect = tileBehavior.Effect()) effect->OnTileSubmitted();
    if (!levelRepresentation) return;
    // Effects may leave their tiles while they hear of the submission; walk a copy of the list.
    std::vector<TileBehavior*> tiles = levelRepresentation->Tiles();
    for (TileBehavior* tile : tiles)
        if (TileEffect* effect = tile->Effect()) effect->OnAnyTileSubmitted();
}

// A win needs both the board and the dock empty, so a match that clears the last board tiles does
// not count while other tiles wait in the dock.
void LevelController::OnMatchCompleted()
{
    // A level already lost (a countdown that ran out while the last match cleared) is not won after.
    if (!IsGameActive()) return;
    if (isCustomLevel) return;
    if (levelRepresentation && !levelRepresentation->Tiles().empty()) return;
    if (references.dock && !references.dock->IsEmpty()) return;

    RaycastController::SetActive(false);
    gameplayTimer->Reset();

    // RecordWin stands on the left so that it runs even if the flag is already true; swapped, the
    // short circuit would skip the record. The flag later selects the full reward.
    firstTimeCompletedLevel = levelSave->RecordWin() || firstTimeCompletedLevel;
    SaveController::MarkAsSaveIsRequired();

    // The win is recorded before the flow hears of it, so whatever it reads from the record is up
    // to date.
    if (gameFlow) gameFlow->OnLevelCompleted();
    AudioController::PlaySound("level_complete", 1.0f, 1.0f);
}

void LevelController::OnSlotsFilled()
{
    if (!IsGameActive()) return;
    // IsGameActive is true only with a game flow registered, so the pointer needs no check of its
    // own here.
    gameFlow->OnLevelFailed();
    AudioController::PlaySound("level_failed", 1.0f, 1.0f);
}

void LevelController::OnTimerFinished()
{
    // A countdown that ends while the flow no longer counts the level as being played must not
    // report a loss.
    if (!IsGameActive()) return;
    gameFlow->OnLevelFailed();
    AudioController::PlaySound("level_failed", 1.0f, 1.0f);
}

// Handles the board side only: the caller must already have taken the tile out of the dock, or it
// would be in both places.
void LevelController::RevertElement(TileBehavior& tileBehavior)
{
    tileBehavior.ResetSubmitState();
    if (!levelRepresentation) return;
    levelRepresentation->AddObject(&tileBehavior);
    levelRepresentation->UpdateStates(true);
}

void LevelController::RevertElements(const std::vector<TileBehavior*>& tileBehaviors)
{
    // As with submitting, the states are updated after the last tile is back, since a returned
    // tile may cover others of the same batch.
    for (TileBehavior* tile : tileBehaviors)
    {
        tile->ResetSubmitState();
        if (levelRepresentation) levelRepresentation->AddObject(tile);
    }
    if (levelRepresentation) levelRepresentation->UpdateStates(true);
}

// Takes up to count tiles out of the dock and flies them to their cells. The callback runs once
// per landed tile, or once immediately if nothing could be returned; the result tells the two
// cases apart.
bool LevelController::ReturnTiles(int count, SimpleCallback callback)
{
    std::vector<TileBehavior*> returned;
    for (ISlotable* element : DockBehavior::RemoveObjects(count))
        if (auto* tile = dynamic_cast<TileBehavior*>(element)) returned.push_back(tile);

    if (returned.empty())
    {
        if (callback) callback();
        return false;
    }

    // The landing callbacks share this one counter. With three tiles it goes 1, 2, 3, and the
    // board takes them back together at 3, so none of them is on the board while others are still
    // in the air.
    auto landed = std::make_shared<size_t>(0);
    glm::vec2 tileSize = LevelScaler::TileSize();
    int generation = returnGeneration;
    for (TileBehavior* tile : returned)
    {
        returningTiles.emplace_back(tile);
        glm::vec3 position = LevelScaler::GetPosition(tile->GetElementPosition());
        // The scaler gives a position local to the layer, while the move needs a world position.
        if (Platform::Transform* parent = tile->GetTransform().Parent())
            position = parent->TransformPoint(position);
        // A weak handle, because the tile object may be gone by the time its flight ends.
        Platform::WeakRef<TileBehavior> handle(tile);
        tile->SubmitMove(position, glm::vec3(tileSize.x, tileSize.y, 0.0f),
                         [handle, landed, returned, callback, generation]()
                         {
                             // The level was left while the tiles flew back: UnloadLevel took them.
                             if (generation != returnGeneration) return;
                             ++*landed;
                             if (callback) callback();
                             if (TileBehavior* arrived = handle.Get())
                                 arrived->SetPosition(arrived->GetElementPosition());
                             if (*landed != returned.size()) return;
                             // Removes this batch and references to dead tiles, and keeps the
                             // tiles of another return that is still in flight.
                             std::erase_if(returningTiles,
                                           [&returned](const auto& ref) {
                                               return !ref || std::find(returned.begin(), returned.end(),
                                                                        ref.Get()) != returned.end();
                                           });
                             RevertElements(returned);
                         });
    }
    return true;
}

// Puts a new tile straight into the dock without it ever standing on the board. Gives null if no
// instance can be had or the dock refuses it.
TileBehavior* LevelController::SpawnDockTile(int tileID)
{
    LevelDatabase* database = Database();
    TileData* kind = database ? database->GetTile(tileID) : nullptr;
    Platform::Pool* pool = kind ? kind->Pool() : nullptr;
    Platform::GameObject* object = pool ? pool->GetPooledObject() : nullptr;
    TileBehavior* tile = object ? object->GetComponent<TileBehavior>() : nullptr;
    // One check covers the whole chain above: no database, an unknown kind, no pool, no free
    // object or an object without the tile component.
    if (!tile)
    {
        Platform::Log::Error("[Level]: No tile of kind " + std::to_string(tileID) + " to put into the dock.");
        return nullptr;
    }
    // Column and row -1 lie outside a grid, so the tile claims no board cell.
    tile->Init(*kind, ElementPosition(-1, -1, 0));
    tile->GetTransform().SetLocalScale(glm::vec3(1.0f));
    tile->SetScale(LevelScaler::SlotSize());
    tile->MarkAsSubmitted();
    DockBehavior* dock = Dock();
    if (!dock || !dock->SubmitToSlot(*tile, true))
    {
        tile->Clear(); // refused: back to its pool
        return nullptr;
    }
    return tile;
}

TileEffect* LevelController::GetTileEffect(TileEffectType tileEffectType)
{
    auto found = effectsLink.find(tileEffectType);
    return found == effectsLink.end() ? nullptr : found->second;
}

// With ignoreEffects set, tiles that carry an effect are left out; otherwise they are included.
// Submitted tiles are left out in both cases.
std::vector<TileBehavior*> LevelController::GetActiveTiles(bool ignoreEffects)
{
    std::vector<TileBehavior*> result;
    if (!levelRepresentation) return result;
    for (TileBehavior* tile : levelRepresentation->Tiles())
        if (!tile->IsSubmitted() && (!ignoreEffects || !tile->Effect())) result.push_back(tile);
    return result;
}

std::vector<TileBehavior*> LevelController::GetClickableTiles()
{
    std::vector<TileBehavior*> result;
    if (!levelRepresentation) return result;
    for (TileBehavior* tile : levelRepresentation->Tiles())
        if (!tile->IsSubmitted() && tile->IsClickable()) result.push_back(tile);
    return result;
}

// Compares kinds by pointer, so tileData must be the database's own object. Tiles come in board
// list order, and the walk stops once the amount is reached.
std::vector<TileBehavior*> LevelController::GetTilesByType(const TileData* tileData, int amount)
{
    std::vector<TileBehavior*> result;
    if (!levelRepresentation) return result;
    for (TileBehavior* tile : levelRepresentation->Tiles())
    {
        if (tile->IsSubmitted() || tile->GetTileData() != tileData) continue;
        result.push_back(tile);
        if (static_cast<int>(result.size()) >= amount) break;
    }
    return result;
}

// Looks up, right, down and left within the same list of neighbour positions and skips places
// without a tile. The result therefore holds zero to four tiles, and an index in it does not tell
// the direction.
std::vector<TileBehavior*> LevelController::GetNeighbourTiles(const ElementPosition& elementPosition)
{
    std::vector<TileBehavior*> result;
    if (!levelRepresentation) return result;
    const ElementPosition neighbours[] = {
        elementPosition.UpNeighbourPos(), elementPosition.RightNeighbourPos(),
        elementPosition.BottomNeighbourPos(), elementPosition.LeftNeighbourPos()};
    for (const ElementPosition& position : neighbours)
        if (levelRepresentation->IsTileExists(position))
            result.push_back(levelRepresentation->Layers()[position].Tile());
    return result;
}

TileBehavior* LevelController::GetTile(const ElementPosition& elementPosition)
{
    // The existence check must come before the grid is indexed, as the position may lie outside
    // the board.
    if (!levelRepresentation || !levelRepresentation->IsTileExists(elementPosition)) return nullptr;
    return levelRepresentation->Layers()[elementPosition].Tile();
}

bool LevelController::HasNeighbourTiles(const ElementPosition& elementPosition)
{
    return !GetNeighbourTiles(elementPosition).empty();
}

// Tells whether a move is left, not whether the level can be won: one clickable tile whose effect,
// if it has one, allows the click is enough.
bool LevelController::IsLevelCompletable()
{
    if (!levelRepresentation) return false;
    const auto& tiles = levelRepresentation->Tiles();
    return std::any_of(tiles.begin(), tiles.end(),
                       [](TileBehavior* tile) {
                           return tile->IsClickable() &&
                                  (!tile->Effect() || tile->Effect()->IsClickAllowed());
                       });
}

// A snapshot by value, so it does not follow later moves. A tile without data is listed with kind
// -1.
std::vector<LevelController::BoardTileInfo> LevelController::GetBoardTiles()
{
    std::vector<BoardTileInfo> result;
    if (!levelRepresentation) return result;
    for (TileBehavior* tile : levelRepresentation->Tiles())
        result.push_back({tile->GetElementPosition(), tile->GetTileData() ? tile->GetTileData()->Index() : -1,
                          tile->IsClickable(),
                          tile->Effect() ? tile->Effect()->EffectType() : TileEffectType::None});
    return result;
}

// Kinds come in slot order with repeats kept. Empty slots are skipped, so an index in the result
// is not a slot number.
std::vector<int> LevelController::GetDockKinds()
{
    std::vector<int> result;
    for (SlotBehavior* slot : DockBehavior::Slots())
    {
        const SlotCase* held = slot ? slot->Case() : nullptr;
        auto* tile = held ? dynamic_cast<TileBehavior*>(held->Behavior()) : nullptr;
        if (tile && tile->GetTileData()) result.push_back(tile->GetTileData()->Index());
    }
    return result;
}

glm::vec3 LevelController::GetCellWorldPosition(const ElementPosition& elementPosition)
{
    glm::vec3 local = LevelScaler::GetPosition(elementPosition);
    Platform::GameObject* parent = instance ? instance->references.layersParentObject : nullptr;
    // Without a parent object the local position is returned as it is.
    return parent ? parent->GetTransform().TransformPoint(local) : local;
}

void LevelController::ClampMaxReachedLevel()
{
    LevelDatabase* database = Database();
    if (!levelSave || !database) return;
    // With 50 levels a stored 60 becomes 49. With no levels the inner max turns -1 into 0, which
    // keeps the bounds in order as std::clamp requires.
    const int clamped =
        std::clamp(levelSave->MaxReachedLevelIndex, 0, std::max(0, database->AmountOfLevels() - 1));
    if (clamped == levelSave->MaxReachedLevelIndex) return;
    levelSave->MaxReachedLevelIndex = clamped;
    SaveController::MarkAsSaveIsRequired();
}

// Lets a lost level go on: input opens again and up to three dock tiles fly back to the board,
// which makes room in the dock.
void LevelController::Revive()
{
    RaycastController::Enable();
    ReturnTiles(3, nullptr);
    // Only a timed level counts down again; an untimed one never gets a countdown.
    if (gameplayTimer && level && level->timer.enabled) gameplayTimer->StartTimer();
}

int LevelController::GetCurrentLevelReward()
{
    if (!level) return 5;
    if (firstTimeCompletedLevel) return level->coinsReward;
    // A repeated win pays a quarter, cut down to a whole number: 30 coins give 7.5, so 7.
    return static_cast<int>(static_cast<float>(level->coinsReward) * 0.25f);
}

void LevelController::Update()
{
    if (gameplayTimer) gameplayTimer->Tick();
}

// Static members outlive this object, so they return to their starting values for the next
// controller.
void LevelController::OnDestroy()
{
    if (references.dock) references.dock->Unload();
    if (references.database) references.database->Unload();
    levelRepresentation.reset();
    effectsLink.clear();
    // The handler captures this controller and must not stay subscribed after it is gone.
    if (gameplayTimer) gameplayTimer->OnTimerFinished.Unsubscribe(timerSubscription);
    loadedLevelIndex = -1;
    isLevelLoaded = false;
    isBusy = false;
    isRaycastEnabled = true;
    isCustomLevel = false;
    firstTimeCompletedLevel = false;
    returningTiles.clear();
    level = nullptr;
    // This may point to a record owned by this controller, which ends with it; null makes the
    // static getters answer 0.
    levelSave = nullptr;
}

} // namespace Orchardine
