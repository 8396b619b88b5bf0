/*
 * Reads a text script into a list of steps and plays them back on the main loop. Load and Parse
 * check the syntax of the whole script before anything runs, while problems that depend on the
 * running game, such as a missing tile, surface in Run. Tick is the driver: once per frame it
 * first finishes a pending tap, then runs steps until one needs the frame to itself. The members
 * next, waiting and releasePending carry the progress from one frame to the next, and a failure
 * moves next to the end so that nothing more runs.
 */
#include "platform/app/ScriptRunner.h"

#include "platform/core/NumberText.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/render/Screen.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace Orchardine::Platform
{
namespace
{
// Splits on any whitespace, which includes the carriage return of a Windows line ending. A blank
// line gives an empty list, which Parse skips.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}
} // namespace

// Appends one step for each line that isn't blank and stops at the first bad one. The steps parsed
// before it stay in the list, so a caller must look at the result before using them.
bool ScriptRunner::Parse(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& steps,
                         std::string& error)
{
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        // A comment may start anywhere in the line: "tap 10 20 # open" becomes "tap 10 20 ". For
        // the same reason a file or object name can't contain a hash sign.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // Returns false so that a caller can record the message and leave Parse in one statement.
        auto fail = [&](const std::string& message)
        {
            error = fileName + ":" + std::to_string(number) + ": " + message;
            return false;
        };
        ScriptStep step;
        step.line = number;
        const std::string& verb = words[0];
        size_t arguments = words.size() - 1;
        // Checks the number of words after the verb, which must come before any words[1] or later
        // is read. On a mismatch it has already set the error.
        auto expect = [&](size_t count, const char* usage)
        {
            if (arguments == count) return true;
            fail("'" + verb + "' takes " + usage);
            return false;
        };
        if (verb == "wait")
        {
            if (!expect(1, "seconds: wait S")) return false;
            step.kind = ScriptStep::Kind::Wait;
            // Finite values are required because the wait ends by comparing the time with a
            // deadline: with infinity or NaN that comparison would never become true.
            if (!NumberText::Parse(words[1], step.seconds) || !std::isfinite(step.seconds) ||
                step.seconds < 0)
                return fail("bad number of seconds '" + words[1] + "'");
        }
        else if (verb == "clock")
        {
            if (!expect(1, "seconds: clock S")) return false;
            step.kind = ScriptStep::Kind::Clock;
            // The sign is free, since the clock may move backwards, so the limit applies to the
            // absolute value.
            if (!NumberText::Parse(words[1], step.seconds) || !std::isfinite(step.seconds) ||
                std::abs(step.seconds) > MAX_CLOCK_MOVE)
                return fail("bad number of seconds '" + words[1] + "'");
        }
        else if (verb == "frames")
        {
            if (!expect(1, "a count: frames N")) return false;
            step.kind = ScriptStep::Kind::Frames;
            if (!NumberText::Parse(words[1], step.frames) || step.frames < 0)
                return fail("bad frame count '" + words[1] + "'");
        }
        else if (verb == "tap")
        {
            if (!expect(2, "a point: tap X Y")) return false;
            step.kind = ScriptStep::Kind::Tap;
            float x = 0, y = 0;
            if (!NumberText::Parse(words[1], x) || !NumberText::Parse(words[2], y) || !std::isfinite(x) ||
                !std::isfinite(y))
                return fail("bad point '" + words[1] + " " + words[2] + "'");
            step.point = {x, y};
        }
        else if (verb == "drag")
        {
            if (!expect(5, "two points and seconds: drag X1 Y1 X2 Y2 S")) return false;
            step.kind = ScriptStep::Kind::Drag;
            float v[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i)
                if (!NumberText::Parse(words[1 + i], v[i]) || !std::isfinite(v[i]))
                    return fail("bad point '" + words[1 + i] + "'");
            step.point = {v[0], v[1]};
            step.to = {v[2], v[3]};
            if (!NumberText::Parse(words[5], step.seconds) || !std::isfinite(step.seconds) ||
                step.seconds < 0)
                return fail("bad number of seconds '" + words[5] + "'");
        }
        else if (verb == "tap-tile")
        {
            if (!expect(3, "a cell: tap-tile X Y LAYER")) return false;
            step.kind = ScriptStep::Kind::TapTile;
            if (!NumberText::Parse(words[1], step.x) || !NumberText::Parse(words[2], step.y) ||
                !NumberText::Parse(words[3], step.layer))
                return fail("bad cell '" + words[1] + " " + words[2] + " " + words[3] + "'");
        }
        else if (verb == "tap-object" || verb == "state" || verb == "screenshot")
        {
            if (arguments == 0) return fail("'" + verb + "' takes a name");
            step.kind = verb == "tap-object" ? ScriptStep::Kind::TapObject
                        : verb == "state"    ? ScriptStep::Kind::State
                                             : ScriptStep::Kind::Screenshot;
            // Takes the raw rest of the line instead of words[1], so names may contain spaces:
            // "tap-object Play Button" gives "Play Button". Only whitespace can precede the verb,
            // so find hits the verb itself even if the name repeats it. The check for zero
            // arguments above ensures that some text is left after trimming.
            std::string rest = line.substr(line.find(verb) + verb.size());
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            step.text = rest;
        }
        else if (verb == "power-up")
        {
            if (!expect(1, "a name: power-up NAME")) return false;
            step.kind = ScriptStep::Kind::PowerUp;
            step.text = words[1];
        }
        else if (verb == "ad")
        {
            if (!expect(1, "a button: ad reward or ad close")) return false;
            if (words[1] != "reward" && words[1] != "close")
                return fail("unknown ad button '" + words[1] + "' (expected reward or close)");
            step.kind = ScriptStep::Kind::Ad;
            step.text = words[1];
        }
        else if (verb == "pause" || verb == "resume" || verb == "focus-lost" || verb == "quit")
        {
            if (!expect(0, "no arguments")) return false;
            step.kind = verb == "pause"        ? ScriptStep::Kind::Pause
                        : verb == "resume"     ? ScriptStep::Kind::Resume
                        : verb == "focus-lost" ? ScriptStep::Kind::FocusLost
                                               : ScriptStep::Kind::Quit;
        }
        else
        {
            return fail("unknown step '" + verb +
                        "' (expected wait, frames, tap, drag, tap-tile, tap-object, power-up, ad, state, "
                        "screenshot, pause, resume, focus-lost, clock or quit)");
        }
        steps.push_back(step);
    }
    return true;
}

bool ScriptRunner::Load(const std::filesystem::path& file, std::vector<ScriptStep>& steps, std::string& error)
{
    // A folder opens as a stream that reads as empty: it would run as a script of no steps.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
    {
        error = file.string() + ": is a folder, not a script";
        return false;
    }
    // Binary mode leaves line endings as they are; the word splitting and the trimming in Parse
    // deal with carriage returns.
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = file.string() + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), steps, error);
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string fileName, Hooks hooks)
    : steps(std::move(steps)), fileName(std::move(fileName)), hooks(std::move(hooks))
{
}

// Ends the run by moving next past the last step. Failed() and Finished() then both hold, so a
// caller has to ask Failed() to tell an error from a normal end.
void ScriptRunner::Fail(const ScriptStep& step, const std::string& message)
{
    error = fileName + ":" + std::to_string(step.line) + ": " + message;
    next = steps.size();
}

// Takes a point with its origin at the bottom left. It presses now and leaves the release to the
// next Tick, so Finished() stays false until that has happened.
void ScriptRunner::TapAt(glm::vec2 point)
{
    InputActions::MovePointer(point);
    InputActions::PressAt(point);
    releasePending = true;
    releaseAt = point;
}

// A tap fills two frames: pressed in one Tick, released in the next, with the following step
// starting in the third. Steps that complete at once, such as pause or state, run one after
// another within a single Tick.
void ScriptRunner::Tick(Engine& engine)
{
    if (releasePending)
    {
        InputActions::ReleaseAt(releaseAt);
        releasePending = false;
        return; // the release gets its own frame
    }
    while (next < steps.size() && !Failed())
    {
        const ScriptStep& step = steps[next];
        if (!Run(step, engine)) return; // still waiting, or a tap this frame
        ++next;
        // Cleared between steps so that the next wait, frames or drag sets up its own deadline or
        // count.
        waiting = false;
    }
}

// Returns true when the step is complete and Tick may go on in the same frame. False ends this
// frame's work: the step is still waiting, it has failed, or it used the pointer and has already
// advanced next itself.
bool ScriptRunner::Run(const ScriptStep& step, Engine& engine)
{
    switch (step.kind)
    {
    case ScriptStep::Kind::Wait:
        if (!waiting)
        {
            waiting = true;
            // The deadline is fixed on the first visit; later Ticks only compare with it.
            waitUntil = Time::UnscaledTime() + step.seconds;
        }
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one extra frame. A wait of 0 seconds passes at once.
        return Time::UnscaledTime() + 1e-9 >= waitUntil;
    case ScriptStep::Kind::Frames:
        if (!waiting)
        {
            waiting = true;
            framesLeft = step.frames;
        }
        // With "frames 2" the count is seen as 2, 1 and 0: two Ticks are held and the third goes
        // on to the next step. "frames 0" doesn't hold any.
        return framesLeft-- <= 0;
    case ScriptStep::Kind::Tap:
        // Script points are written as a screenshot shows them: y from the top.
        TapAt({step.point.x, static_cast<float>(Screen::Height()) - step.point.y});
        // Advanced here because returning false keeps Tick from doing it; without this the same
        // tap would repeat forever.
        ++next;
        return false;
    case ScriptStep::Kind::Drag:
    {
        // Script points are written as a screenshot shows them: y from the top.
        const auto screen = [](glm::vec2 p)
        { return glm::vec2(p.x, static_cast<float>(Screen::Height()) - p.y); };
        // The first Tick only presses at the start point. The movement begins with the next one,
        // so even a drag of 0 seconds spans two frames.
        if (!waiting)
        {
            waiting = true;
            waitUntil = Time::UnscaledTime() + step.seconds;
            InputActions::MovePointer(screen(step.point));
            InputActions::PressAt(screen(step.point));
            return false;
        }
        const double left = waitUntil - Time::UnscaledTime();
        // The fraction of the way covered: in a drag of 2 seconds with 0.5 left, t is 1 - 0.5 / 2
        // = 0.75. It is exactly 1 when the time is up, which puts the pointer on the end point,
        // and a length of 0 skips the division.
        const float t =
            step.seconds > 0 && left > 1e-9 ? static_cast<float>(1.0 - left / step.seconds) : 1.0f;
        const glm::vec2 at = screen(step.point + (step.to - step.point) * t);
        InputActions::MovePointer(at);
        if (t < 1.0f) return false;
        // Released in the frame of the last move, as a finger leaves the screen while moving.
        InputActions::ReleaseAt(at);
        ++next;
        // Tick clears this only for steps that return true. Left set, it would make a following
        // wait use this drag's old deadline.
        waiting = false;
        return false;
    }
    case ScriptStep::Kind::TapTile:
    {
        // A hook that isn't set counts as finding no point, so the step fails with a message. The
        // point already has its origin at the bottom left and isn't flipped as script points are.
        std::optional<glm::vec2> point =
            hooks.tileScreenPoint ? hooks.tileScreenPoint(step.x, step.y, step.layer) : std::nullopt;
        if (!point)
        {
            Fail(step, "no tile stands at cell " + std::to_string(step.x) + " " + std::to_string(step.y) +
                           " of layer " + std::to_string(step.layer));
            return false;
        }
        TapAt(*point);
        ++next;
        return false;
    }
    case ScriptStep::Kind::TapObject:
    {
        std::optional<glm::vec2> point =
            hooks.objectScreenPoint ? hooks.objectScreenPoint(step.text) : std::nullopt;
        if (!point)
        {
            Fail(step, "no interface object named '" + step.text + "' is shown");
            return false;
        }
        TapAt(*point);
        ++next;
        return false;
    }
    case ScriptStep::Kind::Ad:
    {
        std::optional<glm::vec2> point =
            hooks.adButtonScreenPoint ? hooks.adButtonScreenPoint(step.text) : std::nullopt;
        if (!point)
        {
            Fail(step, step.text == "reward" ? "no test advertisement with a 'GET REWARD' button is shown"
                                             : "no test advertisement with a 'CLOSE' button is shown");
            return false;
        }
        TapAt(*point);
        ++next;
        return false;
    }
    case ScriptStep::Kind::PowerUp:
    {
        // This text stands when there is no hook; otherwise the hook is expected to replace it
        // with its own reason.
        std::string problem = "power-ups are not available in this run";
        std::optional<glm::vec2> point =
            hooks.powerUpScreenPoint ? hooks.powerUpScreenPoint(step.text, problem) : std::nullopt;
        if (!point)
        {
            Fail(step, problem);
            return false;
        }
        TapAt(*point);
        ++next;
        return false;
    }
    case ScriptStep::Kind::State:
    case ScriptStep::Kind::Screenshot:
    {
        // Success means that problem stays empty. A hook that returns false without a reason gets
        // the general message, and one that leaves a reason fails the step whatever it returns.
        auto& hook = step.kind == ScriptStep::Kind::State ? hooks.writeState : hooks.screenshot;
        std::string problem;
        if (!hook)
            problem = step.kind == ScriptStep::Kind::State ? "state snapshots are not available"
                                                           : "screenshots are not available in this run";
        else if (!hook(step.text, problem) && problem.empty())
            problem = "cannot write '" + step.text + "'";
        if (!problem.empty())
        {
            Fail(step, problem);
            return false;
        }
        return true;
    }
    case ScriptStep::Kind::Pause:
        engine.SendApplicationPause(true);
        return true;
    case ScriptStep::Kind::Resume:
        engine.SendApplicationPause(false);
        return true;
    case ScriptStep::Kind::FocusLost:
        engine.SendApplicationFocus(false);
        return true;
    case ScriptStep::Kind::Clock:
        Time::MoveWallClock(step.seconds);
        return true;
    case ScriptStep::Kind::Quit:
        // Steps written after quit can still run in this Tick, because this one counts as complete
        // at once.
        engine.RequestQuit();
        return true;
    }
    return true;
}

} // namespace Orchardine::Platform
