#include "game/app/GameApp.h"

#include "core/assets/AssetError.h"
#include "core/assets/AssetLoader.h"
#include "game/app/AutoplayBot.h"
#include "game/app/GameStateSnapshot.h"
#include "game/app/InterfaceLookup.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelDatabase.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/scene/GameScene.h"
#include "game/scene/LoadingScene.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/ui/Font.h"
#include "platform/window/Application.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr const char* PREFIX = "[Game]: ";

bool LoadMedia()
{
    std::filesystem::path root = AssetLoader::Root();
    SpriteRegistry::LoadFolder(root / "sprites");
    std::string error;
    std::shared_ptr<Font> font = Font::Load(root / "fonts" / "Quicksand-Bold.ttf", &error);
    if (!font)
    {
        Log::Error(std::string(PREFIX) + "the interface font cannot be read: " + error);
        return false;
    }
    Font::SetDefault(font);
    return true;
}

std::optional<glm::vec2> TileScreenPoint(int x, int y, int layer)
{
    Camera* camera = Camera::Main();
    ElementPosition position(x, y, layer);
    if (!camera || !LevelController::GetTile(position)) return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(LevelController::GetCellWorldPosition(position));
    return glm::vec2(screen.x, screen.y);
}
} // namespace

int GameApp::Run(const LaunchOptions& launch)
{
    LaunchOptions options = launch;
    std::vector<ScriptStep> steps;
    if (!options.scriptFile.empty())
    {
        std::string error;
        if (!ScriptRunner::Load(options.scriptFile, steps, error))
        {
            std::fprintf(stderr, "orchardine: %s\n", error.c_str());
            return 2;
        }
        for (const ScriptStep& step : steps)
            if (step.kind == ScriptStep::Kind::Screenshot) options.drawOffscreen = true;
    }
    if (!options.dataDir.empty()) PersistentDataPath::SetOverride(options.dataDir);

    // A malformed level asset stops start-up with its file, level and problem.
    LevelDatabase database;
    try
    {
        database = LevelDatabaseLoader::Load();
    }
    catch (const AssetError& error)
    {
        std::fprintf(stderr, "orchardine: %s\n", error.what());
        return 1;
    }

    Application application(options);
    std::string error;
    if (!application.Init(error))
    {
        std::fprintf(stderr, "orchardine: %s\n", error.c_str());
        return 1;
    }
    if (options.safeAreaTop > 0 || options.safeAreaBottom > 0)
        Screen::SetSafeArea({0.0f, float(options.safeAreaBottom), float(Screen::Width()),
                             float(Screen::Height() - options.safeAreaTop - options.safeAreaBottom)});
    if (!LoadMedia()) return 1;

    Engine& engine = application.GetEngine();
    engine.Scenes().Register(LoadingScene::BUILD_INDEX, LoadingScene::NAME, [](Scene& scene) { LoadingScene::Build(scene); });
    engine.Scenes().Register(GameScene::BUILD_INDEX, GameScene::NAME,
                             [&database](Scene& scene) { GameScene::Build(scene, database); });
    engine.Scenes().LoadScene(LoadingScene::BUILD_INDEX);

    std::unique_ptr<ScriptRunner> script;
    if (!options.scriptFile.empty())
    {
        ScriptRunner::Hooks hooks;
        hooks.tileScreenPoint = TileScreenPoint;
        hooks.objectScreenPoint = [](const std::string& name) { return InterfaceLookup::ScreenCenter(name); };
        hooks.writeState = [](const std::string& file, std::string& problem) {
            return GameStateSnapshot::Write(file, problem);
        };
        hooks.screenshot = [&application](const std::string& file, std::string& problem) {
            return application.RequestScreenshot(file, problem);
        };
        script = std::make_unique<ScriptRunner>(std::move(steps), options.scriptFile, std::move(hooks));
    }
    std::unique_ptr<AutoplayBot> bot = options.autoplay ? std::make_unique<AutoplayBot>() : nullptr;
    // After the frame's input has begun (the application subscribed first).
    engine.beforeUpdate.Subscribe([&] {
        if (script)
        {
            script->Tick(engine);
            if (script->Failed()) engine.RequestQuit();
        }
        if (bot) bot->Tick();
    });

    int code = application.Run();
    if (!options.stateFile.empty() && !GameStateSnapshot::Write(options.stateFile, error))
    {
        Log::Error(std::string(PREFIX) + error);
        code = code == 0 ? 1 : code;
    }
    if (script && script->Failed())
    {
        std::fprintf(stderr, "orchardine: %s\n", script->Error().c_str());
        return 2;
    }
    return code;
}

} // namespace Orchardine
