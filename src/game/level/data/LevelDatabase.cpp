/*
 * Answers what one game is played with: which authored level stands behind a level number, which
 * tile kinds it uses and which background is shown. The tile kinds live on the heap and are handed
 * out as raw pointers, so they belong to the database and are usable only while it exists. At
 * start-up the templates are set before Init, and Unload is the counterpart of Init. Two authoring
 * passes rewrite elementsPerLevel, one from a random difficulty and one by measuring; both set the
 * change marks that ClearChanges resets.
 */
#include "game/level/data/LevelDatabase.h"

#include "game/level/data/Rounding.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace Orchardine
{

LevelDatabase::LevelDatabase(std::vector<LevelData> levels, std::vector<TileData> tileKinds,
                             std::vector<TileEffectEntry> tileEffects,
                             std::vector<Orchardine::BackgroundData> backgroundData)
    : levels(std::move(levels)), tileEffects(std::move(tileEffects)),
      backgroundData(std::move(backgroundData))
{
    // Each kind gets its own allocation, so the pointers given out by GetTile and
    // AvailableForLevel stay valid when the database itself is moved.
    tiles.reserve(tileKinds.size());
    for (TileData& kind : tileKinds)
        tiles.push_back(std::make_unique<TileData>(std::move(kind)));
    // The parameter of the same name has been moved from by now, so only this->levels has the real
    // count.
    changedLevels.assign(this->levels.size(), false);
}

void LevelDatabase::SetTileTemplates(const std::function<Platform::ObjectTemplate(const TileData&)>& factory)
{
    for (auto& kind : tiles)
        kind->SetTemplate(factory(*kind));
}

void LevelDatabase::SetBackgroundTemplates(
    const std::function<Platform::ObjectTemplate(const Orchardine::BackgroundData&)>& factory)
{
    for (auto& background : backgroundData)
        background.SetTemplate(factory(background));
}

void LevelDatabase::Init()
{
    for (std::size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->Init(static_cast<std::int32_t>(i));
    // The slot functions hold the component as a raw pointer, so isAlive has to be asked before
    // each call.
    for (const EffectComponentSlot& slot : effectComponents)
        if (slot.isAlive()) slot.init();
}

void LevelDatabase::Unload()
{
    for (auto& kind : tiles)
        kind->Unload();
    for (const EffectComponentSlot& slot : effectComponents)
        if (slot.isAlive()) slot.unload();
}

const LevelData* LevelDatabase::GetLevel(int i) const
{
    if (i < 0 || i >= AmountOfLevels()) return nullptr;
    return &levels[static_cast<std::size_t>(i)];
}

TileData* LevelDatabase::GetTile(int i) const
{
    if (i < 0 || i >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<std::size_t>(i)].get();
}

int LevelDatabase::IndexOf(const LevelData& level) const
{
    // Compares addresses, not contents: a copy of a level is not found and gives -1.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (&levels[i] == &level) return static_cast<int>(i);
    return -1;
}

int LevelDatabase::GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber,
                                       bool replayingLevel) const
{
    if (GetLevel(displayLevelNumber)) return displayLevelNumber;
    if (replayingLevel) return lastPlayedLevelNumber;

    // Without a flagged level the draw below could only end on the last played level; when that is
    // not a level either it would never end.
    const bool anyFlagged =
        std::any_of(levels.begin(), levels.end(), [](const LevelData& l) { return l.useInRandomizer; });
    if (!anyFlagged && !GetLevel(lastPlayedLevelNumber))
    {
        Platform::Log::Error("[LevelDatabase]: no level is flagged useInRandomizer; playing level index 0");
        return 0;
    }
    // Draws until a level is acceptable. With levels 4 and 7 flagged and level 9 last played, the
    // loop ends on 4, 7 or 9 and repeats any other draw. The result is used as an index, so the
    // upper bound of the range has to be exclusive.
    while (true)
    {
        const int r = Platform::Random::Range(0, AmountOfLevels());
        if (r == lastPlayedLevelNumber || levels[static_cast<std::size_t>(r)].useInRandomizer) return r;
    }
}

int LevelDatabase::ResolveLevel(int levelIndex, LevelSave& save) const
{
    // DisplayLevelIndex is only read here; the caller has to keep it at the level number being
    // played for a retry to find its earlier draw. A RealLevelIndex of -1 means that no draw is
    // recorded.
    if (save.IsPlayingRandomLevel && levelIndex == save.DisplayLevelIndex && save.RealLevelIndex != -1)
        return save.RealLevelIndex;
    const int real = GetRandomLevelIndex(levelIndex, save.LastPlayerLevelIndex, false);
    save.LastPlayerLevelIndex = real;
    save.RealLevelIndex = real;
    if (real != levelIndex) save.IsPlayingRandomLevel = true;
    return real;
}

std::vector<TileData*> LevelDatabase::AvailableForLevel(const LevelData& level) const
{
    // For a level that is not found, elementsPerLevel is taken from level 0 as well, not from the
    // level passed in.
    const int index = IndexOf(level);
    return AvailableForLevel(index < 0 ? 0 : index);
}

std::vector<TileData*> LevelDatabase::AvailableForLevel(int levelId) const
{
    if (levelId < 0 || levelId >= AmountOfLevels())
        throw std::out_of_range("LevelDatabase::AvailableForLevel: level index " + std::to_string(levelId) +
                                " outside " + std::to_string(AmountOfLevels()) + " levels");
    const LevelData& level = levels[static_cast<std::size_t>(levelId)];

    std::vector<TileData*> collected;
    for (const auto& kind : tiles)
        if (kind->AvailableFromLevel() <= levelId) collected.push_back(kind.get());

    const int count = static_cast<int>(collected.size());
    // The inner max keeps the upper bound at 1 or more when nothing is unlocked, because
    // std::clamp is undefined when its bounds cross. With elementsPerLevel 8 and 5 unlocked kinds,
    // n is 5 and the kinds stay in array order.
    const int n = std::clamp(level.elementsPerLevel, 1, std::max(count, 1));
    if (n < count)
    {
        // A Fisher-Yates shuffle from the back: position k - 1 swaps with a position from 0 to k -
        // 1, itself included. After the full pass the first n entries are a random choice without
        // repeats, so cutting the tail is enough.
        for (int k = count; k >= 2; --k)
            std::swap(collected[static_cast<std::size_t>(k - 1)],
                      collected[static_cast<std::size_t>(Platform::Random::Range(0, k))]);
        collected.resize(static_cast<std::size_t>(n));
    }
    return collected;
}

const Orchardine::BackgroundData*
LevelDatabase::GetLastAvailableBackgroundData(int maxReachedLevelIndex) const
{
    if (backgroundData.empty()) return nullptr;
    // The scan relies on ascending order. With backgrounds available from 0, 5 and 12 and a
    // highest index of 6, m is 7; the entry at 12 is the first one too late, so the one before it,
    // from 5, is returned.
    const int m = maxReachedLevelIndex + 1;
    if (backgroundData.back().AvailableFromLevel() <= m) return &backgroundData.back();
    for (std::size_t i = 1; i < backgroundData.size(); ++i)
        if (backgroundData[i].AvailableFromLevel() > m) return &backgroundData[i - 1];
    return nullptr;
}

float LevelDatabase::GetDifficulty(int setsAmount, int layersAmount)
{
    float min = 2.4f, max = 3.2f;
    // One small measure is enough to lower the range, while the top range needs both to be large:
    // 40 sets on 3 layers draw from 2.0 to 2.4, 40 sets on 5 layers from 3.0 to 4.0, and 35 sets
    // on 5 layers keep the default.
    if (setsAmount < 20 || layersAmount < 3)
        min = 1.0f, max = 1.7f;
    else if (setsAmount < 30 || layersAmount < 4)
        min = 2.0f, max = 2.4f;
    else if (setsAmount > 39 && layersAmount > 4)
        min = 3.0f, max = 4.0f;
    return RoundToTenths(Platform::Random::Range(min, max));
}

void LevelDatabase::AdjustLevelsDifficulty()
{
    changedLevels.resize(levels.size(), false);
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        LevelData& level = levels[i];
        const int sets = level.SetsAmount();
        const float difficulty = GetDifficulty(sets, level.AmountOfLayers());
        // Turns LevelData::Difficulty round: 36 sets at difficulty 3.0 give 12 kinds. The
        // difficulty is at least 1.0, so the division is defined.
        level.elementsPerLevel =
            static_cast<std::int32_t>(RoundHalfToEven(static_cast<float>(sets) / difficulty));
        changedLevels[i] = true;
    }
    changed = true;
}

double LevelDatabase::TargetBotPercent(int levelIndex) const
{
    // At least 1, so that a database with a single level does not divide by zero.
    const int last = std::max(AmountOfLevels() - 1, 1);
    const double place = std::clamp(static_cast<double>(levelIndex) / last, 0.0, 1.0);
    // With 101 levels, index 25 has place 0.25, which the exponent turns into 0.125, so the target
    // is 100 - 65 * 0.125 = 91.875.
    double target =
        FIRST_BOT_PERCENT + (LAST_BOT_PERCENT - FIRST_BOT_PERCENT) * std::pow(place, CURVE_EXPONENT);
    const LevelData* level = GetLevel(levelIndex);
    if (!level) return target;
    for (TileEffectType type :
         {TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice, TileEffectType::Link})
    {
        if (!level->HasEffect(type)) continue;
        bool earlier = false;
        for (int i = 0; i < levelIndex && !earlier; ++i)
            earlier = levels[static_cast<std::size_t>(i)].HasEffect(type);
        // The first new effect found ends the search, so a level with two new effects still gets
        // one bonus. A target of 60 becomes 80, and the cap keeps it from passing 100.
        if (!earlier) return std::min(FIRST_BOT_PERCENT, target + INTRODUCTION_BONUS);
    }
    return target;
}

std::vector<LevelDatabase::MeasuredChoice>
LevelDatabase::AdjustLevelsDifficulty(const DifficultyMeasure& measure)
{
    std::vector<MeasuredChoice> choices;
    changedLevels.resize(levels.size(), false);
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        LevelData& level = levels[i];
        const int index = static_cast<int>(i);
        int unlocked = 0;
        for (const auto& kind : tiles)
            unlocked += kind->AvailableFromLevel() <= index;
        // With 8 kinds unlocked the search covers 3 to 8; with 2 unlocked both bounds are 2, and
        // with none both are 1.
        const int low = std::min(MIN_KINDS, std::max(unlocked, 1));
        const int high = std::max(unlocked, low);
        const double target = TargetBotPercent(index);

        std::map<int, MeasuredShares> measured;
        // Measures a count at most once per level. The measurement reads the count from the level
        // itself, so it is written there first, and during the search the level holds whichever
        // count was measured last.
        auto at = [&](int kinds) -> const MeasuredShares&
        {
            auto found = measured.find(kinds);
            if (found != measured.end()) return found->second;
            level.elementsPerLevel = kinds;
            return measured.emplace(kinds, measure(*this, index)).first->second;
        };
        auto fits = [&](int kinds) { return at(kinds).perfectPercent >= MIN_PERFECT_PERCENT; };
        // The most kinds that still fit and keep the bot at or above the target.
        int lo = low, hi = high;
        while (lo < hi)
        {
            // Rounds up so that lo = mid makes progress: with lo 3 and hi 4, rounding down would
            // test 3 again and never end.
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid) && at(mid).botPercent >= target)
                lo = mid;
            else
                hi = mid - 1;
        }
        int best = lo;
        // The search stops on the target's upper side, but the next count may lie nearer below it.
        // With a target of 70, 82 % at 6 kinds and 64 % at 7, the distances are 12 and 6, so 7 is
        // taken. A tie keeps the fewer kinds.
        if (lo + 1 <= high && fits(lo + 1) &&
            std::abs(at(lo + 1).botPercent - target) < std::abs(at(lo).botPercent - target))
            best = lo + 1;
        if (!fits(best)) best = low;
        // Replaces the count left by the last measurement. The at(best) that follows is already
        // stored, because fits(best) asked for it, so it does not write to the level again.
        level.elementsPerLevel = best;
        choices.push_back({best, at(best), target});
        changedLevels[i] = true;
    }
    changed = true;
    return choices;
}

bool LevelDatabase::IsLevelChanged(int i) const
{
    return i >= 0 && i < static_cast<int>(changedLevels.size()) && changedLevels[static_cast<std::size_t>(i)];
}

void LevelDatabase::ClearChanges()
{
    changedLevels.assign(levels.size(), false);
    changed = false;
}

void LevelDatabase::LogDuplicateEffect(TileEffectType type)
{
    Platform::Log::Error(std::string("Tile effect with type ") + ToString(type) +
                         " has duplicates in the database!");
}

} // namespace Orchardine
