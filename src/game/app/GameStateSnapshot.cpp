/*
 * Collects the state of the running game from the static controllers into one JSON object and can
 * save it as text. Take reads the sections one after another and keeps nothing between calls, so
 * each call reflects the moment it runs. A source that is not there yet, such as the level save,
 * the lives status or the map, leaves out its keys instead of failing the snapshot. Write opens
 * the target first and then calls Take, so the state is taken just before it goes to disk.
 */
#include "game/app/GameStateSnapshot.h"

#include "core/ads/AdsManager.h"
#include "core/ui/TypeName.h"
#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/TileEffectType.h"
#include "game/map/MapBehavior.h"
#include "game/map/MapChunkBehavior.h"
#include "modules/currency/CurrencyController.h"
#include "modules/lives/LivesSystem.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUUIBehavior.h"
#include "modules/power_ups/PUUIController.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <fstream>

namespace Orchardine
{

// ordered_json keeps keys in the order they are first assigned, so moving a block here changes the
// layout of the output that readers or text comparisons see.
nlohmann::ordered_json GameStateSnapshot::Take()
{
    nlohmann::ordered_json state;
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (UIPage* page : UIController::Pages())
        if (page->IsPageDisplayed()) pages.push_back(TypeName(page->PageType()));
    state["pages"] = pages;

    // Starts as an explicit object because a default-constructed json value is null. The save
    // record may be absent, in which case only "loaded" and "custom" are present.
    nlohmann::ordered_json level = nlohmann::ordered_json::object();
    if (const LevelSave* save = LevelController::Save())
    {
        level["MaxReachedLevelIndex"] = save->MaxReachedLevelIndex;
        level["RealLevelIndex"] = save->RealLevelIndex;
        level["DisplayLevelIndex"] = save->DisplayLevelIndex;
        level["IsPlayingRandomLevel"] = save->IsPlayingRandomLevel;
        level["LastPlayerLevelIndex"] = save->LastPlayerLevelIndex;
    }
    level["loaded"] = LevelController::IsLevelLoaded();
    level["custom"] = LevelController::IsCustomLevel();
    state["level"] = level;

    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    for (const LevelController::BoardTileInfo& tile : LevelController::GetBoardTiles())
    {
        nlohmann::ordered_json entry;
        entry["x"] = tile.position.x;
        entry["y"] = tile.position.y;
        entry["layer"] = tile.position.layerId;
        // Only the kind is masked with -1. The effect is still written, so a reader can tell why
        // the kind is missing.
        entry["kind"] =
            tile.effect == TileEffectType::Unknown ? -1 : tile.kind; // a hidden tile hides its kind
        entry["clickable"] = tile.clickable;
        entry["effect"] = ToString(tile.effect);
        board.push_back(entry);
    }
    state["board"] = board;
    state["dock"] = LevelController::GetDockKinds();
    state["isGameActive"] = GameController::GetIsGameActive();
    // A zero here can mean an empty purse or a currency system that is not initialised yet.
    state["coins"] = CurrencyController::IsInitialized() ? CurrencyController::Get(CurrencyType::Coins) : 0;
    // Stays an empty object when there is no lives status, so "lives" is present in either case.
    nlohmann::ordered_json lives = nlohmann::ordered_json::object();
    if (const LivesStatus* status = LivesSystem::Status())
    {
        lives["count"] = status->LivesCount();
        lives["max"] = LivesSystem::MaxLivesCount();
        lives["infinite"] = status->InfiniteMode();
        // The date of the next life may already have passed when this runs, so the difference is
        // held at zero: a date three seconds ago gives 0, not -3. The null in the other branch
        // keeps the key present when no timer runs.
        if (status->NewLifeTimerEnabled())
            lives["nextLifeIn"] =
                TimeUtils::TotalSeconds(std::max(status->NewLifeDate() - TimeUtils::Now(), TimeSpan::zero()));
        else
            lives["nextLifeIn"] = nullptr;
    }
    state["lives"] = lives;
    // Per power-up: the amount owned, whether it is working now, and whether its button is unlocked
    // at the level being played (the last one played on the pages around it; locked before any).
    nlohmann::ordered_json powerUps = nlohmann::ordered_json::object();
    // May be null, and then each power-up is reported as locked.
    PUUIController* panel = PUController::PowerUpsUIController();
    for (PUBehavior* behavior : PUController::ActivePowerUps())
    {
        const PUSettings& settings = *behavior->Settings();
        PUUIBehavior* button = panel ? panel->GetPanel(settings.type) : nullptr;
        // Entries are keyed by type, so a second behaviour of the same type would replace the
        // first. The nested braces become a JSON object because each inner pair begins with a
        // string.
        powerUps[ToString(settings.type)] = {{"amount", settings.Amount()},
                                             {"busy", behavior->IsBusy()},
                                             {"unlocked", button && !button->IsLocked()}};
    }
    state["powerUps"] = powerUps;
    state["ads"] = {{"banner", AdsManager::IsShowing(AdType::Banner)},
                    {"interstitialShowing", AdsManager::IsShowing(AdType::Interstitial)},
                    {"rewardedShowing", AdsManager::IsShowing(AdType::RewardedVideo)},
                    {"pendingCallbacks", AdsManager::PendingCallbacks()}};
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // Without a map instance "map" is written as an empty object, so a missing "shown" differs
    // from one that is false.
    if (MapBehavior* behavior = MapBehavior::Instance())
    {
        map["shown"] = behavior->IsScrollEnabled();
        nlohmann::ordered_json chunks = nlohmann::ordered_json::array();
        // Levels are reported from one: a chunk with 20 levels before it has firstLevel 21. A
        // negative current-level position means the chunk does not hold the current level and
        // becomes null; otherwise it is added to the chunk's own position, so 2.0 and 0.5 give
        // 2.5. Both arms are wrapped in ordered_json because the conditional operator needs a
        // common type.
        for (MapChunkBehavior* chunk : behavior->LoadedChunks())
            chunks.push_back(
                {{"chunk", chunk->ChunkId()},
                 {"firstLevel", chunk->StartLevelCount() + 1},
                 {"levels", chunk->LevelsCount()},
                 {"position", chunk->Position()},
                 {"height", chunk->AdjustedHeight()},
                 {"currentLevelAt",
                  chunk->CurrentLevelPosition() < 0
                      ? nlohmann::ordered_json(nullptr)
                      : nlohmann::ordered_json(chunk->Position() + chunk->CurrentLevelPosition())}});
        map["chunks"] = chunks;
    }
    state["map"] = map;
    state["frame"] = Platform::Time::FrameCount();
    return state;
}

// Replaces whatever the file held. Binary mode keeps line ends as a plain '\n' on every platform.
// `error` is touched only when the result is false.
bool GameStateSnapshot::Write(const std::string& file, std::string& error)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        error = "cannot write the state file '" + file + "'";
        return false;
    }
    out << Take().dump(2) << '\n';
    if (!out)
    {
        error = "cannot write the state file '" + file + "'";
        return false;
    }
    return true;
}

} // namespace Orchardine
