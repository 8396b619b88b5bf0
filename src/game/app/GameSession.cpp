/*
 * Carries one run of the game from its launch options to its exit code. Start checks the options
 * and assets, opens the application, registers the scenes and subscribes BeforeUpdate, through
 * which queued taps, the script and the bot act in each frame. Run or the Step methods then drive
 * the frames, and Finish settles the exit code. The scene builders and the frame callback point
 * back into the session, so the engine must go before the rest of it.
 */
#include "game/app/GameSession.h"

#include "core/assets/AssetError.h"
#include "game/scene/ProjectInitSettingsAsset.h"
#include "core/assets/AssetLoader.h"
#include "game/app/AutoplayBot.h"
#include "game/app/GameStateSnapshot.h"
#include "game/app/InterfaceLookup.h"
#include "game/flow/GameData.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/power_ups/GamePowerUps.h"
#include "game/rewards/GeneratedRewardsMap.h"
#include "game/scene/GameScene.h"
#include "game/scene/LoadingScene.h"
#include "platform/app/ScriptRunner.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/ui/Font.h"
#include "platform/window/Application.h"

#include <cmath>

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr const char* PREFIX = "[Game]: ";
constexpr const char* FONT_FILE = "Quicksand-Bold.ttf";
} // namespace

GameSession::GameSession(LaunchOptions launch) : options(std::move(launch)) {}

GameSession::~GameSession()
{
    // The callback captures this session, so it is removed while the engine still exists. An id of
    // 0 means Start never got as far as subscribing.
    if (application && beforeUpdateId != 0) application->GetEngine().beforeUpdate.Unsubscribe(beforeUpdateId);
    if (application && frameEndedId != 0) application->GetEngine().frameEnded.Unsubscribe(frameEndedId);
    // The scenes go with the engine, while the database their tiles were made from still exists.
    application.reset();
    // After the last sound source has stopped: the device plays out what it still has, then closes.
    if (ownsAudio) AudioOutput::SetBackend(nullptr);
    InputActions::Reset();
}

// Returns false so that a failing step in Start can record its reason and leave in one statement.
bool GameSession::Fail(int code, std::string message)
{
    exitCode = code;
    error = std::move(message);
    return false;
}

Engine& GameSession::GetEngine()
{
    // Valid only once Start has created the application, which is dereferenced here.
    return application->GetEngine();
}

bool GameSession::Start()
{
    // The application is set well before started, so this also refuses a second Start after one
    // that failed late.
    if (started || application) return Fail(EXIT_STARTUP_FAILED, "the session was already started");

    std::vector<ScriptStep> steps;
    if (!options.scriptFile.empty())
    {
        std::string problem;
        if (!ScriptRunner::Load(options.scriptFile, steps, problem)) return Fail(EXIT_SCRIPT_FAILED, problem);
        // One screenshot step is enough to turn on offscreen drawing. This has to happen before
        // the application is built from the options.
        for (const ScriptStep& step : steps)
            if (step.kind == ScriptStep::Kind::Screenshot) options.drawOffscreen = true;
    }
    if (!options.dataDir.empty())
    {
        std::error_code ec;
        // A path that does not exist yet is accepted; only an existing one that is not a folder is
        // refused. The error code keeps these calls from throwing on a file system error.
        if (std::filesystem::exists(options.dataDir, ec) &&
            !std::filesystem::is_directory(options.dataDir, ec))
            return Fail(EXIT_BAD_OPTION, "--data-dir '" + options.dataDir + "' is not a folder");
        // Must come before the lock, which is taken on the folder PersistentDataPath::Get()
        // returns.
        PersistentDataPath::SetOverride(options.dataDir);
    }
    // Two copies of the game writing one folder would replace each other's files.
    std::string locked;
    // Held as a member, the lock outlasts the destructor's body, so the folder stays taken while
    // the application shuts down.
    dataFolderLock = DataFolderLock::Acquire(PersistentDataPath::Get(), locked);
    if (!dataFolderLock) return Fail(EXIT_STARTUP_FAILED, locked);

    // A malformed level or start-up asset stops start-up with its file, field and problem.
    try
    {
        database = LevelDatabaseLoader::Load();
        // Read again by the scenes; checked here too, so that a broken file stops with exit 1.
        ProjectInitSettingsAsset::Load();
        AssetLoader::Load<GameData>(GameData::ASSET_PATH);
        GamePowerUps::Load();
    }
    catch (const AssetError& problem)
    {
        // Only asset errors become an exit code here; other exceptions go on to the caller.
        return Fail(EXIT_STARTUP_FAILED, problem.what());
    }

    application = std::make_unique<Application>(options);
    std::string problem;
    if (!application->Init(problem)) return Fail(EXIT_STARTUP_FAILED, problem);
    // One inset alone is enough. On a screen 1000 pixels high, a top of 60 and a bottom of 40 give
    // an area that starts at y 40 and is 900 high.
    if (options.safeAreaTop > 0 || options.safeAreaBottom > 0)
        Screen::SetSafeArea({0.0f, float(options.safeAreaBottom), float(Screen::Width()),
                             float(Screen::Height() - options.safeAreaTop - options.safeAreaBottom)});

    std::filesystem::path root = AssetLoader::Root();
    SpriteRegistry::LoadFolder(root / "sprites");
    std::shared_ptr<Font> font = Font::Load(root / "fonts" / FONT_FILE, &problem);
    if (!font)
    {
        std::string message = "the interface font cannot be read: " + problem;
        Log::Error(PREFIX + message);
        return Fail(EXIT_STARTUP_FAILED, message);
    }
    Font::SetDefault(font);

    GeneratedRewardsMap::Register();
    Engine& engine = application->GetEngine();
    // Comes before the first scene is loaded, so that its sounds go to the chosen output.
    StartAudio();
    // The builders run when a scene is loaded, not here, so they read the options and the database
    // from the session at that time.
    engine.Scenes().Register(LoadingScene::BUILD_INDEX, LoadingScene::NAME,
                             [this](Scene& scene) { LoadingScene::Build(scene, options.cloudUrl); });
    engine.Scenes().Register(GameScene::BUILD_INDEX, GameScene::NAME,
                             [this](Scene& scene) { GameScene::Build(scene, database); });
    engine.Scenes().LoadScene(LoadingScene::BUILD_INDEX);

    if (!options.scriptFile.empty())
    {
        ScriptRunner::Hooks hooks;
        hooks.tileScreenPoint = TileScreenPoint;
        hooks.objectScreenPoint = ObjectScreenPoint;
        hooks.adButtonScreenPoint = InterfaceLookup::AdButton;
        hooks.powerUpScreenPoint = InterfaceLookup::PowerUpButton;
        hooks.writeState = [](const std::string& file, std::string& why)
        { return GameStateSnapshot::Write(file, why); };
        hooks.screenshot = [this](const std::string& file, std::string& why)
        { return application->RequestScreenshot(file, why); };
        script = std::make_unique<ScriptRunner>(std::move(steps), options.scriptFile, std::move(hooks));
    }
    if (options.autoplay) bot = std::make_unique<AutoplayBot>();
    // After the frame's input has begun (the application subscribed first).
    beforeUpdateId = engine.beforeUpdate.Subscribe([this] { BeforeUpdate(); });
    started = true;
    return true;
}

void GameSession::StartAudio()
{
    // A run that draws nothing keeps the recorder; one that draws plays through the sound card, on
    // the engine's clock: in real time in a window, frame by frame offscreen.
    if (application->Mode() == RenderMode::Null) return;
    Engine& engine = application->GetEngine();
    AudioOutput::SetBackend(AudioOutput::OpenDevice(engine.Manual() ? AudioClock::Game : AudioClock::Device));
    ownsAudio = true;
    // Unscaled time keeps the sound moving while the game's time is frozen.
    frameEndedId =
        engine.frameEnded.Subscribe([] { AudioOutput::Backend().Advance(Time::UnscaledDeltaTime()); });
}

void GameSession::BeforeUpdate()
{
    // A pending release goes before any new press, so each tap takes two frames: three queued taps
    // press in frames 1, 3 and 5 and release in 2, 4 and 6.
    if (pendingRelease)
    {
        InputActions::ReleaseAt(*pendingRelease);
        pendingRelease.reset();
    }
    else if (!queuedTaps.empty())
    {
        glm::vec2 point = queuedTaps.front();
        queuedTaps.erase(queuedTaps.begin());
        InputActions::MovePointer(point);
        InputActions::PressAt(point);
        pendingRelease = point;
    }
    if (script)
    {
        // A failing script only asks the engine to quit; Finish later turns the failure into the
        // exit code.
        script->Tick(GetEngine());
        if (script->Failed()) GetEngine().RequestQuit();
    }
    if (bot) bot->Tick();
}

int GameSession::Run()
{
    // Without a call to Start the code is still EXIT_OK, which must not be reported for a run that
    // never happened.
    if (!Started()) return exitCode == EXIT_OK ? EXIT_STARTUP_FAILED : exitCode;
    return Finish(application->Run());
}

int GameSession::Finish(int loopCode)
{
    int code = loopCode;
    if (!options.stateFile.empty())
    {
        std::string problem;
        if (!GameStateSnapshot::Write(options.stateFile, problem))
        {
            Log::Error(PREFIX + problem);
            // Only EXIT_OK is replaced, so a failure the loop reported keeps its code.
            if (code == EXIT_OK) code = EXIT_STARTUP_FAILED;
            error = problem;
        }
    }
    // Checked last, so that the script's failure replaces both the code and the error text set
    // above.
    if (script && script->Failed())
    {
        code = EXIT_SCRIPT_FAILED;
        error = script->Error();
    }
    exitCode = code;
    return code;
}

void GameSession::Step()
{
    // Does nothing until Start has succeeded, and StepFrames relies on that.
    if (Started()) application->StepFrame();
}

void GameSession::StepFrames(long count)
{
    for (long i = 0; i < count; ++i)
        Step();
}

void GameSession::StepSeconds(double seconds)
{
    if (!Started() || seconds <= 0) return;
    double until = Time::UnscaledTime() + seconds;
    // The body runs before the check, so even a tiny span gets its frame. The 1e-9 absorbs
    // rounding: from time 0, ten steps of 0.1 add up to just under 1.0, and without it
    // StepSeconds(1.0) would draw an eleventh.
    do
        Step();
    while (Time::UnscaledTime() + 1e-9 < until);
}

bool GameSession::StepUntil(const std::function<bool()>& done, double maxSeconds)
{
    if (done()) return true;
    if (!Started()) return false;
    double until = Time::UnscaledTime() + maxSeconds;
    // With maxSeconds at 0 or below no frame runs, and only the check above counts.
    while (Time::UnscaledTime() + 1e-9 < until)
    {
        Step();
        if (done()) return true;
    }
    return false;
}

void GameSession::QueueTap(glm::vec2 screenPoint)
{
    queuedTaps.push_back(screenPoint);
}

void GameSession::Tap(glm::vec2 screenPoint)
{
    QueueTap(screenPoint);
    // Enough for this tap when nothing is waiting; earlier queued taps or a pending release use up
    // these frames first.
    StepFrames(2);
}

std::optional<glm::vec2> GameSession::TileScreenPoint(int x, int y, int layer)
{
    Camera* camera = Camera::Main();
    ElementPosition position(x, y, layer);
    // The tile is only checked for presence; the point itself comes from the cell.
    if (!camera || !LevelController::GetTile(position)) return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(LevelController::GetCellWorldPosition(position));
    return glm::vec2(screen.x, screen.y);
}

std::optional<glm::vec2> GameSession::ObjectScreenPoint(const std::string& name)
{
    return InterfaceLookup::ScreenCenter(name);
}

} // namespace Orchardine
