/*
 * Starts, drives and shuts down a whole headless game for the session tests. A test picks its
 * levels, starts the session and waits for the menu; from there the helpers find buttons and tiles
 * by looking into the running game and turn them into taps at screen points. The waiting helpers
 * step the session until a condition holds or their time runs out, and report which by their
 * result. Much of what they read is global to the program, so TearDown puts the global settings
 * back.
 */
#include "e2e/session/GameTest.h"

#include "core/save/SaveController.h"
#include "core/startup/GameLoading.h"
#include "core/ui/TypeName.h"
#include "game/app/InterfaceLookup.h"
#include "game/flow/GameController.h"
#include "game/input/RaycastController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/screens/UIComplete.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <map>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
std::map<int, int> DockCounts()
{
    std::map<int, int> counts;
    for (int kind : LevelController::GetDockKinds())
        ++counts[kind];
    return counts;
}
} // namespace

void GameTest::SetUp()
{
    Log::SetConsoleEnabled(false);
    // A fixed seed keeps the game's random choices the same from run to run.
    Random::Seed(20240611);
}

void GameTest::TearDown()
{
    // The game goes before the assets it was started with. The time scale outlives the session: a
    // test that ends while paused would hand a scale of 0 to the next one.
    session.reset();
    assets.reset();
    PersistentDataPath::SetOverride({});
    Time::SetTimeScale(1.0f);
    Log::SetConsoleEnabled(true);
}

void GameTest::UseLevels(const std::vector<nlohmann::ordered_json>& levels)
{
    assets = std::make_unique<FixtureAssets>(levels);
}

void GameTest::StartGame(LaunchOptions options)
{
    // Headless is forced whatever the caller passes. A data directory from the caller is kept; an
    // empty one becomes the test's own.
    options.headless = true;
    if (options.dataDir.empty()) options.dataDir = data.Path().string();
    session = std::make_unique<GameSession>(options);
    ASSERT_TRUE(session->Start()) << session->Error();
}

bool GameTest::ReachMenu(double maxSeconds)
{
    return session->StepUntil(
        [] { return !GameLoading::IsActive() && InterfaceLookup::PressableButton("PlayButton").has_value(); },
        maxSeconds);
}

bool GameTest::Press(const std::string& buttonName, double maxSeconds)
{
    if (!session->StepUntil([&] { return InterfaceLookup::PressableButton(buttonName).has_value(); },
                            maxSeconds))
        return false;
    // No frame runs between the wait and this second look-up, so the button is still there.
    session->Tap(*InterfaceLookup::PressableButton(buttonName));
    return true;
}

bool GameTest::WaitForBoardInput(double maxSeconds)
{
    return session->StepUntil(
        []
        {
            return LevelController::IsLevelLoaded() && !LevelController::IsBusy() &&
                   LevelController::IsRaycastEnabled() && RaycastController::IsActive();
        },
        maxSeconds);
}

void GameTest::QueueTileTap(const BoardTile& tile)
{
    std::optional<glm::vec2> point =
        GameSession::TileScreenPoint(tile.position.x, tile.position.y, tile.position.layerId);
    ASSERT_TRUE(point) << "no tile at " << tile.position.x << " " << tile.position.y << " "
                       << tile.position.layerId;
    // The tap waits for the caller to step a frame, which lets a test choose the frame it lands
    // in.
    session->QueueTap(*point);
}

void GameTest::TapTile(const BoardTile& tile)
{
    QueueTileTap(tile);
    session->StepFrames(2);
}

std::vector<GameTest::BoardTile> GameTest::UncoveredTiles()
{
    std::vector<BoardTile> uncovered;
    for (const BoardTile& tile : LevelController::GetBoardTiles())
        if (tile.clickable) uncovered.push_back(tile);
    return uncovered;
}

std::optional<GameTest::BoardTile> GameTest::TileThatMakesNoMatch()
{
    // Three of a kind match, so a kind with one tile in the dock is still allowed and one with two
    // is not. A kind the dock lacks is read as 0.
    std::map<int, int> counts = DockCounts();
    for (const BoardTile& tile : UncoveredTiles())
        if (counts[tile.kind] < 2) return tile;
    return std::nullopt;
}

std::optional<GameTest::BoardTile> GameTest::UncoveredTileOfKind(int kind)
{
    for (const BoardTile& tile : UncoveredTiles())
        if (tile.kind == kind && tile.effect == TileEffectType::None) return tile;
    return std::nullopt;
}

int GameTest::Plays(const std::string& clip)
{
    auto* recorder = dynamic_cast<NullAudioBackend*>(&AudioOutput::Backend());
    // -1 tells a missing recorder apart from a clip that was played 0 times.
    return recorder ? recorder->CountPlays(clip) : -1;
}

bool GameTest::PlayToWin(double maxSeconds)
{
    const double until = Time::UnscaledTime() + maxSeconds;
    while (Time::UnscaledTime() < until)
    {
        // Looked for before the loss check, because a won game is no longer active either.
        if (Shown<UIComplete>()) return true;
        if (!GameController::GetIsGameActive()) return false;
        // A wait that times out has used up the remaining time, so the loop ends at its own
        // condition.
        if (!WaitForBoardInput(until - Time::UnscaledTime())) continue;
        std::vector<BoardTile> uncovered = UncoveredTiles();
        if (uncovered.empty())
        {
            session->Step(); // the last match is still clearing
            continue;
        }
        // Taps the kind the dock holds most of, to finish matches before the dock fills: with two
        // of A and one of B docked, an uncovered A goes first. Among equals the first listed is
        // taken.
        std::map<int, int> counts = DockCounts();
        auto best = std::max_element(uncovered.begin(), uncovered.end(),
                                     [&](const BoardTile& a, const BoardTile& b)
                                     { return counts[a.kind] < counts[b.kind]; });
        TapTile(*best);
    }
    return Shown<UIComplete>();
}

std::vector<std::string> GameTest::ShownPages()
{
    std::vector<std::string> names;
    for (UIPage* page : UIController::Pages())
        if (page->IsPageDisplayed()) names.push_back(TypeName(page->PageType()));
    return names;
}

std::string GameTest::ShownText(const std::string& objectName)
{
    // Stays empty when no active object of that name has a text. With several, the last one
    // visited wins. The text may sit on a child, so a button's name finds its label.
    std::string found;
    for (Scene* scene : Engine::Current()->Scenes().LoadedScenes())
        scene->ForEachObject(
            [&](GameObject& object)
            {
                if (object.Name() == objectName && object.ActiveInHierarchy())
                    if (auto* text = object.GetComponentInChildren<Text>()) found = text->GetText();
            });
    return found;
}

void GameTest::WaitForSaveWrites()
{
    // Without a controller there are no writes to wait for, so this returns at once.
    if (SaveController* store = SaveController::Instance()) store->Manager().WaitForWrites();
}

} // namespace Orchardine::Testing
