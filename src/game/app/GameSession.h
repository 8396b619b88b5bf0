#pragma once

#include "game/level/data/LevelDatabase.h"
#include "platform/app/LaunchOptions.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Application;
class DataFolderLock;
class Engine;
class ScriptRunner;
} // namespace Platform

class AutoplayBot;

// One run of the game in this process: the launch options, the authored assets, the application
// with its engine and renderer, the loading and game scenes, and the script or bot that drives it.
// The executable runs a session to its end; tests and benchmarks step it frame by frame and look
// at the live game in between. One session at a time (the engine and the controllers are single).
class GameSession
{
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_STARTUP_FAILED = 1; // a malformed asset, no display, no font, a data
                                                  // folder another copy of the game holds
    static constexpr int EXIT_SCRIPT_FAILED = 2;  // a bad script line, read or run
    static constexpr int EXIT_BAD_OPTION = 2;     // --data-dir naming something other than a folder

    explicit GameSession(Platform::LaunchOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the script, takes the data folder for this process alone, reads the level database,
    // opens the application, loads the pictures and the font, registers both scenes and starts
    // loading the first. False when the run cannot start:
    // ExitCode() and Error() (also logged or printed by the caller) say why.
    bool Start();

    // Runs the main loop to its end (a quit, the script's failure, the --frames or --seconds
    // limit), then Finish(). Returns the process's exit code.
    int Run();
    // Ends a run whose loop returned `loopCode`: writes the --state file and reports a failed
    // script. Returns the exit code (the script's failure wins over a failed state file).
    int Finish(int loopCode = EXIT_OK);

    // One frame, as Run draws it; the script, the bot and queued taps act in it.
    void Step();
    void StepFrames(long count);
    // Frames until `seconds` of unscaled time have passed (at least one frame when positive).
    void StepSeconds(double seconds);
    // Frames until `done` holds after a frame, for at most `maxSeconds` of unscaled time; whether
    // it held. Holds at once without a frame when `done` already holds.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);

    // A tap through the input actions, as the script runner and the bot make it: pressed in the
    // next frame, released in the one after. Runs both frames.
    void Tap(glm::vec2 screenPoint);
    // Only queues the press: the next Step() presses, the one after releases.
    void QueueTap(glm::vec2 screenPoint);

    // The screen point (pixels, bottom-left origin) over a board cell that holds a tile, or none.
    static std::optional<glm::vec2> TileScreenPoint(int x, int y, int layer);
    // The centre of the shown interface object of that name, or none.
    static std::optional<glm::vec2> ObjectScreenPoint(const std::string& name);

    int ExitCode() const { return exitCode; }
    const std::string& Error() const { return error; }
    bool Started() const { return application != nullptr && started; }
    const Platform::LaunchOptions& Options() const { return options; }
    Platform::Application& GetApplication() { return *application; }
    Platform::Engine& GetEngine();
    LevelDatabase& Database() { return database; }
    const Platform::ScriptRunner* Script() const { return script.get(); }
    const AutoplayBot* Bot() const { return bot.get(); }

private:
    bool Fail(int code, std::string message);
    // Chooses the sound output for the drawing mode (the null recorder stays for runs that draw
    // nothing) and moves a game-clock output on after every frame.
    void StartAudio();
    void BeforeUpdate();

    Platform::LaunchOptions options;
    std::unique_ptr<Platform::DataFolderLock> dataFolderLock;
    LevelDatabase database;
    std::unique_ptr<Platform::Application> application;
    std::unique_ptr<Platform::ScriptRunner> script;
    std::unique_ptr<AutoplayBot> bot;
    std::vector<glm::vec2> queuedTaps;
    std::optional<glm::vec2> pendingRelease;
    int beforeUpdateId = 0;
    int frameEndedId = 0;
    bool ownsAudio = false; // the session installed the sound output and removes it at the end
    int exitCode = EXIT_OK;
    std::string error;
    bool started = false;
};

} // namespace Orchardine
