#pragma once

#include "platform/app/ScriptStep.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

class Engine;

// Runs a `--script` on the main loop, one step after another. Taps go through the input actions, the
// same path as the mouse: pressed in one frame, released in the next. A bad line, in the file or
// when it runs (an unknown object, a cell without a tile), stops the run with its line number.
class ScriptRunner
{
public:
    // The furthest one `clock` step moves the wall clock: a century, in seconds.
    static constexpr double MAX_CLOCK_MOVE = 100.0 * 365.25 * 24 * 3600;

    struct Hooks
    {
        // Screen point (pixels, bottom-left origin) over a board cell, or none.
        std::function<std::optional<glm::vec2>(int x, int y, int layer)> tileScreenPoint;
        // Screen point of the centre of a named interface object, or none.
        std::function<std::optional<glm::vec2>(const std::string& name)> objectScreenPoint;
        // Screen point of a button of the shown test advertisement ("reward" or "close"), or none.
        std::function<std::optional<glm::vec2>(const std::string& button)> adButtonScreenPoint;
        // Screen point of the shown button of the named power-up; none with `error` saying why.
        std::function<std::optional<glm::vec2>(const std::string& name, std::string& error)>
            powerUpScreenPoint;
        std::function<bool(const std::string& file, std::string& error)> writeState;
        std::function<bool(const std::string& file, std::string& error)> screenshot;
    };

    // Parses a script; on failure `error` reads "FILE:LINE: what is wrong".
    static bool Parse(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& steps,
                      std::string& error);
    static bool Load(const std::filesystem::path& file, std::vector<ScriptStep>& steps, std::string& error);

    ScriptRunner(std::vector<ScriptStep> steps, std::string fileName, Hooks hooks);

    // Call once per frame before the frame's update (the engine's beforeUpdate).
    void Tick(Engine& engine);
    bool Finished() const { return next >= steps.size() && !releasePending; }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    bool Run(const ScriptStep& step, Engine& engine);
    void Fail(const ScriptStep& step, const std::string& message);
    void TapAt(glm::vec2 point);

    std::vector<ScriptStep> steps;
    std::string fileName;
    Hooks hooks;
    size_t next = 0;
    bool waiting = false;
    double waitUntil = 0;
    long framesLeft = 0;
    bool releasePending = false;
    glm::vec2 releaseAt{0.0f};
    std::string error;
};

} // namespace Orchardine::Platform
