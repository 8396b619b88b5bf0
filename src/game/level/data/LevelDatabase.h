#pragma once

#include "game/level/data/BackgroundData.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/LevelSave.h"
#include "game/level/data/TileData.h"
#include "game/level/data/TileEffectEntry.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/WeakRef.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Orchardine
{

// The one level database: the authored levels in play order (array index = database index), the
// tile kinds, one effect entry per effect kind and the backgrounds in ascending order of their
// availableFromLevel. Read-only while playing, apart from the tile kinds' pools (between Init and
// Unload). Loaded from JSON by LevelDatabaseLoader.
class LevelDatabase
{
public:
    LevelDatabase() = default;
    LevelDatabase(std::vector<LevelData> levels, std::vector<TileData> tiles,
                  std::vector<TileEffectEntry> tileEffects = {},
                  std::vector<Orchardine::BackgroundData> backgroundData = {});
    LevelDatabase(const LevelDatabase&) = delete;
    LevelDatabase& operator=(const LevelDatabase&) = delete;
    LevelDatabase(LevelDatabase&&) = default;
    LevelDatabase& operator=(LevelDatabase&&) = default;

    const std::vector<LevelData>& Levels() const { return levels; }
    const std::vector<std::unique_ptr<TileData>>& Tiles() const { return tiles; }
    const std::vector<TileEffectEntry>& TileEffects() const { return tileEffects; }
    const std::vector<Orchardine::BackgroundData>& BackgroundData() const { return backgroundData; }
    int AmountOfLevels() const { return static_cast<int>(levels.size()); }

    // Colours of the level-authoring view; the game does not read them.
    Platform::Color selectedColor{0.204f, 1.0f, 0.0f, 1.0f};
    Platform::Color unselectedColor{1.0f, 1.0f, 1.0f, 0.0f};
    Platform::Color tintColor{0.0f, 0.0f, 0.0f, 0.11f};
    Platform::Color backgroundColor{0.576f, 0.576f, 0.576f, 0.823f};
    Platform::Color gridColor{0.0f, 0.0f, 0.0f, 0.537f};

    // Gives every tile kind, and every background, its object template (at start-up, before Init).
    void SetTileTemplates(const std::function<Platform::ObjectTemplate(const TileData&)>& factory);
    void SetBackgroundTemplates(
        const std::function<Platform::ObjectTemplate(const Orchardine::BackgroundData&)>& factory);

    // The live effect components made from TileEffects(), in any order; each needs EffectType(),
    // Init() and Unload(). Engine objects among them are held weakly and skipped once destroyed.
    template <class Effect> void SetTileEffectComponents(const std::vector<Effect*>& components);
    // Kind -> component for the registered components; a second component of a kind logs
    // "Tile effect with type {0} has duplicates in the database!" and the first one is kept.
    template <class Effect> std::map<TileEffectType, Effect*> LinkTileEffects() const;

    // Init(i) on every tile kind with its array index, then Init() on every effect component.
    void Init();
    // Unload() on every tile kind, then on every effect component.
    void Unload();

    // nullptr outside the arrays.
    const LevelData* GetLevel(int i) const;
    TileData* GetTile(int i) const;
    // The database index of `level` (by identity), or -1.
    int IndexOf(const LevelData& level) const;

    // The authored level played for level number `displayLevelNumber` (0-based): itself within the
    // authored range; beyond it `lastPlayedLevelNumber` when replaying, otherwise a random level
    // flagged useInRandomizer or the last played one when the draw hits it.
    int GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber, bool replayingLevel) const;
    // Resolves level number `levelIndex` for loading, updating the progress record: a retry of the
    // random level being played reuses it without a new draw.
    int ResolveLevel(int levelIndex, LevelSave& save) const;

    // The kinds for one game of the level: those unlocked at its index, at most elementsPerLevel
    // (at least one) of them, drawn at random when there are more. A level that is not in the
    // database gets the kinds of index 0.
    std::vector<TileData*> AvailableForLevel(const LevelData& level) const;
    // The same for a database index; an index outside the levels is a programming error.
    std::vector<TileData*> AvailableForLevel(int levelId) const;

    // The background for the player whose highest reached level index is `maxReachedLevelIndex`:
    // the last one available from level number maxReachedLevelIndex + 1; nullptr when none is.
    const Orchardine::BackgroundData* GetLastAvailableBackgroundData(int maxReachedLevelIndex) const;

    // A random target difficulty for a level of that size, to one decimal.
    static float GetDifficulty(int setsAmount, int layersAmount);
    // Authoring: sets every level's elementsPerLevel from a random target difficulty and marks the
    // levels and the database as changed (LevelDatabaseLoader::SaveChangedLevels writes them).
    void AdjustLevelsDifficulty();

    // How winnable a level is as it stands, in percent of its layouts: by a perfect player and by
    // the game's bot.
    struct MeasuredShares
    {
        double perfectPercent = 0;
        double botPercent = 0;
    };
    // Measures level `levelIndex` with its current elementsPerLevel.
    using DifficultyMeasure = std::function<MeasuredShares(const LevelDatabase&, int levelIndex)>;
    // One level's outcome of the measured adjustment.
    struct MeasuredChoice
    {
        int kinds = 0;
        MeasuredShares shares;
        double targetBotPercent = 0;
    };
    // Every level must leave at least 95 % of its layouts winnable; the measurement asks for a little
    // more, so that another sample of layouts stays above 95 %.
    static constexpr double MIN_PERFECT_PERCENT = 97.0;
    static constexpr int MIN_KINDS = 3;
    // The bot's share a level aims at: FIRST_BOT_PERCENT on the first level, falling to
    // LAST_BOT_PERCENT on the last along (place in the set)^CURVE_EXPONENT, so the early levels, which
    // have few kinds unlocked, fall slowly; a level that brings an effect kind for the first time aims
    // INTRODUCTION_BONUS higher, so a new rule is met on an easy board.
    static constexpr double FIRST_BOT_PERCENT = 100.0;
    static constexpr double LAST_BOT_PERCENT = 35.0;
    static constexpr double CURVE_EXPONENT = 1.5;
    static constexpr double INTRODUCTION_BONUS = 20.0;
    double TargetBotPercent(int levelIndex) const;
    // Authoring, measured: gives every level the number of kinds (at least MIN_KINDS, at most those
    // unlocked there) whose measured bot share comes nearest its target, among the counts that a
    // perfect player still wins on at least MIN_PERFECT_PERCENT of the layouts (the fewest kinds
    // when none does). More kinds make a level harder, so each level is searched by halving.
    // Marks the levels and the database as changed, and returns each level's choice.
    std::vector<MeasuredChoice> AdjustLevelsDifficulty(const DifficultyMeasure& measure);

    bool IsChanged() const { return changed; }
    bool IsLevelChanged(int i) const;
    void ClearChanges();

    // The asset files the levels were read from (relative to the assets folder), by index.
    const std::vector<std::string>& LevelFiles() const { return levelFiles; }
    void SetLevelFiles(std::vector<std::string> files) { levelFiles = std::move(files); }

    static void LogDuplicateEffect(TileEffectType type);

private:
    struct EffectComponentSlot
    {
        std::function<bool()> isAlive;
        std::function<TileEffectType()> effectType;
        std::function<void()> init;
        std::function<void()> unload;
        std::any component; // Effect*
    };

    std::vector<LevelData> levels;
    std::vector<std::unique_ptr<TileData>> tiles;
    std::vector<TileEffectEntry> tileEffects;
    std::vector<Orchardine::BackgroundData> backgroundData;

    std::vector<EffectComponentSlot> effectComponents;
    std::vector<std::string> levelFiles;
    std::vector<bool> changedLevels;
    bool changed = false;
};

template <class Effect> void LevelDatabase::SetTileEffectComponents(const std::vector<Effect*>& components)
{
    effectComponents.clear();
    for (Effect* component : components)
    {
        if (!component) continue;
        EffectComponentSlot slot;
        if constexpr (std::is_base_of_v<Platform::Object, Effect>)
        {
            Platform::WeakRef<Effect> handle(component);
            slot.isAlive = [handle] { return handle.IsAlive(); };
        }
        else
            slot.isAlive = [] { return true; };
        slot.effectType = [component] { return component->EffectType(); };
        slot.init = [component] { component->Init(); };
        slot.unload = [component] { component->Unload(); };
        slot.component = component;
        effectComponents.push_back(std::move(slot));
    }
}

template <class Effect> std::map<TileEffectType, Effect*> LevelDatabase::LinkTileEffects() const
{
    std::map<TileEffectType, Effect*> link;
    for (const EffectComponentSlot& slot : effectComponents)
    {
        if (!slot.isAlive()) continue;
        Effect* const* component = std::any_cast<Effect*>(&slot.component);
        if (!component) continue;
        const TileEffectType type = slot.effectType();
        if (link.contains(type))
            LogDuplicateEffect(type);
        else
            link.emplace(type, *component);
    }
    return link;
}

} // namespace Orchardine
