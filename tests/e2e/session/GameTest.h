#pragma once

#include "e2e/support/FixtureAssets.h"
#include "game/app/GameSession.h"
#include "game/level/controller/LevelController.h"
#include "support/TempDir.h"
#include "core/ui/UIController.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// The whole game in this process, headless on the engine's manual clock with the null renderer,
// saving into a fresh data folder; the test plays it through taps on the screen, as a player (and
// the script runner and the bot) would.
class GameTest : public ::testing::Test
{
protected:
    using BoardTile = LevelController::BoardTileInfo;

    void SetUp() override;
    void TearDown() override;

    // Plays the test's own levels instead of the authored ones (before StartGame).
    void UseLevels(const std::vector<nlohmann::ordered_json>& levels);
    // Starts the game on the data folder; the test stops when it cannot start.
    void StartGame(Platform::LaunchOptions options = {});
    // The menu is shown and its play button can be pressed; false after `maxSeconds` without.
    bool ReachMenu(double maxSeconds = 5.0);
    // Waits until the named button can be pressed, then taps its centre.
    bool Press(const std::string& buttonName, double maxSeconds = 5.0);
    // Waits until the board takes taps (loaded, not busy, input on).
    bool WaitForBoardInput(double maxSeconds = 5.0);
    // Taps the board tile (press in the next frame, release in the one after).
    void TapTile(const BoardTile& tile);
    // Presses on the tile in the next frame only (Step() to make it happen).
    void QueueTileTap(const BoardTile& tile);
    // The uncovered board tiles.
    static std::vector<BoardTile> UncoveredTiles();
    // An uncovered tile of a kind the dock holds fewer than two of, or none.
    static std::optional<BoardTile> TileThatMakesNoMatch();
    // An uncovered tile of that kind without an effect, or none.
    static std::optional<BoardTile> UncoveredTileOfKind(int kind);
    // How often the clip has been played so far.
    static int Plays(const std::string& clip);
    // Plays the loaded level to its end, completing kinds the dock holds; true when it was won.
    bool PlayToWin(double maxSeconds = 60.0);

    template <class Page> static bool Shown()
    {
        Page* page = UIController::Instance() ? UIController::GetPage<Page>() : nullptr;
        return page && page->IsPageDisplayed();
    }
    // The displayed pages' type names, in registration order (as the state snapshot lists them).
    static std::vector<std::string> ShownPages();
    // The text of the active object of that name (its first text), or "" when none is active.
    static std::string ShownText(const std::string& objectName);
    // Waits for the save store's queued writes to reach the disk.
    static void WaitForSaveWrites();

    TempDir data;
    std::unique_ptr<FixtureAssets> assets;
    std::unique_ptr<GameSession> session;
    Platform::LogCapture log;
};

} // namespace Orchardine::Testing
