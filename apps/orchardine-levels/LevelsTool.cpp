/*
 * Runs the level authoring commands and writes their reports to the given streams. Run turns the
 * arguments into an Options through Parse, sets the assets root and then hands the Options to the
 * function of the chosen command, so the root must be set before anything is loaded. Each command
 * loads the level database itself. Stats, Solve and the measured mode of AdjustDifficulty get
 * their shares from LevelMeasure::Measure, while Check only gathers problems. AdjustDifficulty is
 * the one command that saves levels, and it does so after all its computing is done.
 */
#include "LevelsTool.h"

#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/data/LevelLayoutRules.h"
#include "game/level/data/TileEffectType.h"
#include "game/level/data/TutorialLevelsData.h"
#include "game/level/solver/LevelMeasure.h"
#include "game/power_ups/GamePowerUps.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Orchardine
{

namespace
{

// The parsed command line. A field keeps its default when its option is absent, and the settings
// in measure go to LevelMeasure, with WithPowerUps adding the hand where a command offers it.
struct Options
{
    std::string command;
    std::vector<std::string> operands;
    std::string assets;
    std::string database = LevelDatabaseLoader::DEFAULT_PATH;
    std::string tutorial = TutorialLevelsData::DEFAULT_PATH;
    LevelMeasure::Settings measure;
    bool each = false;
    bool markdown = false;
    bool measured = false;
    bool powerUps = false;
};

// A whole number in [minimum, maximum], or none.
std::optional<long long> Number(const std::string& text, long long minimum, long long maximum)
{
    // from_chars takes no leading space or plus sign and reports empty text or a value too large
    // for long long as an error, so neither reaches the range test.
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The at != end test refuses trailing characters: "12x" parses as 12 but stops at the x, so
    // the result is none. Both bounds are inclusive.
    if (error != std::errc() || at != end || value < minimum || value > maximum) return std::nullopt;
    return value;
}

// Fills options from left to right, so a repeated option keeps its last value. The first word
// without a dash is the command and later ones are operands, which lets options stand before or
// after the command. Rules that depend on the command therefore wait until the loop is over. On
// false a message has been written to err and options may be partly filled.
bool Parse(const std::vector<std::string>& arguments, Options& options, std::ostream& err)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value again as an argument. The value may begin with a dash: "--seed -1" takes "-1",
        // which Number then refuses as below 0. The name in the message stays right because
        // argument refers to the element and not to i.
        auto value = [&](std::string& target)
        {
            if (i + 1 >= arguments.size())
            {
                err << "orchardine-levels: " << argument << " needs a value\n";
                return false;
            }
            target = arguments[++i];
            return true;
        };
        if (argument == "--assets")
        {
            if (!value(options.assets)) return false;
        }
        else if (argument == "--database")
        {
            if (!value(options.database)) return false;
        }
        else if (argument == "--tutorial")
        {
            if (!value(options.tutorial)) return false;
        }
        else if (argument == "--layouts" || argument == "--seed" || argument == "--budget" ||
                 argument == "--jobs")
        {
            std::string text;
            if (!value(text)) return false;
            // The seed is stored in 32 bits, so its limit is the largest 32-bit value and 0 is
            // allowed. The other three options start at 1.
            const long long maximum = argument == "--seed" ? 0xffffffffLL : 1'000'000'000'000LL;
            std::optional<long long> number = Number(text, argument == "--seed" ? 0 : 1, maximum);
            if (!number)
            {
                err << "orchardine-levels: " << argument << " needs a whole number"
                    << (argument == "--seed" ? "" : " above 0") << ", not \"" << text << "\"\n";
                return false;
            }
            // A count that is too high is lowered and not refused: "--layouts 250000" gives
            // 100000. The minimum is taken before the cast, since the accepted range goes beyond
            // what an int holds.
            if (argument == "--layouts")
                options.measure.layouts = static_cast<int>(std::min(*number, 100000LL));
            if (argument == "--seed") options.measure.seed = static_cast<std::uint32_t>(*number);
            if (argument == "--budget") options.measure.nodeBudget = *number;
            // Lowered to 256 in the same way, again before the narrowing cast.
            if (argument == "--jobs") options.measure.jobs = static_cast<int>(std::min(*number, 256LL));
        }
        else if (argument == "--each")
            options.each = true;
        else if (argument == "--markdown")
            options.markdown = true;
        else if (argument == "--measured")
            options.measured = true;
        else if (argument == "--power-ups")
            options.powerUps = true;
        else if (!argument.starts_with("-") && options.command.empty())
            options.command = argument;
        else if (!argument.starts_with("-"))
            options.operands.push_back(argument);
        else
        {
            // Reached by arguments that begin with a dash and match no option, since every other
            // word has become the command or an operand.
            err << "orchardine-levels: unknown argument \"" << argument << "\"\n";
            return false;
        }
    }
    if (options.command.empty())
    {
        err << "orchardine-levels: no command given\n";
        return false;
    }
    // The commands that play layouts. Plain adjust-difficulty measures nothing, so it counts only
    // together with --measured.
    const bool measures = options.command == "solve" || options.command == "stats" ||
                          (options.command == "adjust-difficulty" && options.measured);
    // Refuses flags that would otherwise be silently ignored, such as "check --each" or
    // "adjust-difficulty --power-ups". The numeric options and paths are not tested against the
    // command.
    if ((!measures && (options.each || options.markdown)) ||
        (options.powerUps && options.command != "stats" && options.command != "solve") ||
        (options.measured && options.command != "adjust-difficulty"))
    {
        err << "orchardine-levels: an option does not belong to \"" << options.command << "\"\n";
        return false;
    }
    // Only solve takes operands. How many it got and whether the level exists is left to Solve,
    // because the upper bound is known only once the database is loaded.
    if (options.command != "solve" && !options.operands.empty())
    {
        err << "orchardine-levels: unknown argument \"" << options.operands.front() << "\"\n";
        return false;
    }
    return true;
}

// Gathers the problems of the database and the tutorial levels in one list and prints them
// together, so one broken level does not hide the others.
int Check(const Options& options, std::ostream& out)
{
    std::vector<AssetError> problems;
    LevelDatabase database = LevelDatabaseLoader::LoadAll(options.database, problems);
    // A tutorial file that cannot be loaded becomes one more entry in the list. Without this catch
    // the AssetError would reach Run, which would end with exit code 2 and print none of the
    // problems found so far.
    try
    {
        const TutorialLevelsData tutorial = AssetLoader::Load<TutorialLevelsData>(options.tutorial);
        for (AssetError& problem :
             TutorialLevelsData::Check(tutorial, database, AssetLoader::PathOf(options.tutorial).string()))
            problems.push_back(std::move(problem));
    }
    catch (const AssetError& error)
    {
        problems.push_back(error);
    }
    for (const AssetError& problem : problems)
        out << problem.what() << '\n';
    // The summary is printed even with nothing wrong, for example "1 level, 0 problems".
    out << database.AmountOfLevels() << (database.AmountOfLevels() == 1 ? " level, " : " levels, ")
        << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
    // Exit code 1 comes from here alone; the other commands answer 0 or 2.
    return problems.empty() ? 0 : 1;
}

// One digit after the point, so 3.14159 becomes "3.1". snprintf cuts the text at the buffer's size
// and does not write past it.
std::string Decimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Rounds to a whole number, so 94.6 becomes "95". The value is already in percent and the sign is
// left to the caller, as the plain table prints none.
std::string Percent(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// Takes seconds and prints milliseconds with the unit: 0.0123 becomes "12.3 ms".
std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

// The effect kinds a level's cells carry, in the order of TileEffectType.
std::string EffectsText(const LevelData& level)
{
    // Stays empty until the first kind is found, which decides both whether a comma is needed and
    // whether a dash is returned at the end.
    std::string text;
    for (TileEffectType type :
         {TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice, TileEffectType::Link})
    {
        // Unknown is printed as "hidden", the word the reports use for such tiles; the other kinds
        // use their own names.
        if (level.HasEffect(type))
            text += (text.empty() ? "" : ", ") +
                    std::string(type == TileEffectType::Unknown ? "hidden" : ToString(type));
    }
    return text.empty() ? "-" : text;
}

// A level whose bot share lies this far below the mean of the ten levels after it stands out as a
// wall in the difficulty curve.
constexpr double FAR_HARDER_POINTS = 10.0;
// The most levels compared against. Near the end of the list fewer remain, and the mean is taken
// over those.
constexpr int FOLLOWING_LEVELS = 10;

// The numbers of the levels far harder than the ten after them, by the bot's shares.
std::string FarHarderLevels(const std::vector<double>& botPercent)
{
    std::string text;
    // The last level has nothing after it and is never judged. Writing the test as i + 1 < size
    // also keeps an empty list out of the loop, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < botPercent.size(); ++i)
    {
        // One past the last level compared. With 12 levels, i = 0 gives end = 11 and a mean over
        // indices 1 to 10, while i = 5 gives end = 12 and a mean over the six that are left.
        const size_t end = std::min(botPercent.size(), i + 1 + FOLLOWING_LEVELS);
        double sum = 0;
        for (size_t j = i + 1; j < end; ++j)
            sum += botPercent[j];
        // The divisor is the count of levels summed and is at least 1 here. The comparison is
        // strict: with a following mean of 60, a share of 49 is listed and one of exactly 50 is
        // not. The printed number counts from 1.
        if (botPercent[i] < sum / static_cast<double>(end - i - 1) - FAR_HARDER_POINTS)
            text += (text.empty() ? "" : ", ") + std::to_string(i + 1);
    }
    return text.empty() ? "none" : text;
}

// The power-ups a new player holds at level `levelIndex` (those its button unlocks), for the bot's
// second play; none without --power-ups.
LevelMeasure::Settings WithPowerUps(const Options& options, int levelIndex)
{
    // A copy, so the hand of one level does not leak into the settings of the next.
    LevelMeasure::Settings settings = options.measure;
    if (!options.powerUps) return settings;
    // Loaded on the first call that needs it and then kept for the whole run, as Stats comes here
    // once per level. That first call must come after Run has set the assets root.
    static const PUDatabase database = GamePowerUps::Load();
    BotPlayer::PowerUps hand;
    for (const auto& powerUp : database.powerUps)
    {
        // levelIndex counts from 0 and requiredLevel is compared with the level number, which
        // counts from 1. At index 4 a power-up that requires level 5 is held and one that requires
        // level 6 is not.
        if (levelIndex + 1 < powerUp->requiredLevel) continue;
        // Only these three types are played; a power-up of another type is passed over and leaves
        // the hand unchanged.
        if (powerUp->type == PUType::Hint) hand.hint = powerUp->defaultAmount;
        if (powerUp->type == PUType::ExtraSlot) hand.extraSlot = powerUp->defaultAmount;
        if (powerUp->type == PUType::Undo) hand.undo = powerUp->defaultAmount;
    }
    // Set even if no power-up is unlocked yet, in which case the hand is as BotPlayer::PowerUps
    // starts out.
    settings.powerUps = hand;
    return settings;
}

// Prints each level's row as soon as that level is measured and keeps the bot's shares for the
// closing line, which needs the levels that follow and so cannot be part of a row.
int Stats(const Options& options, std::ostream& out)
{
    std::vector<double> botPercent;
    const LevelDatabase database = LevelDatabaseLoader::Load(options.database);
    if (options.markdown)
    {
        // The power-up column is added to the heading, to the alignment row and to each level's
        // row under the same condition. The three must agree or the Markdown table breaks.
        out << "| level | name | tiles | layers | kinds | effects | perfect | bot |"
            << (options.powerUps ? " bot with power-ups |\n" : "\n")
            << "|---:|---|---:|---:|---:|---|---:|---:|" << (options.powerUps ? "---:|\n" : "\n");
    }
    else
        out << "level  size   layers  tiles  sets  kinds  difficulty  timer  random  perfect  bot"
            << (options.powerUps ? "  bot+pu" : "") << "  note\n";
    for (int i = 0; i < database.AmountOfLevels(); ++i)
    {
        const LevelData& level = *database.GetLevel(i);
        // Settings are built for each level because the hand of power-ups depends on the level
        // number.
        const LevelMeasure::Shares shares = LevelMeasure::Measure(database, i, WithPowerUps(options, i));
        // Stored before the two table forms part ways, since the Markdown branch leaves the loop
        // body early and the closing line needs every level. The position in the list is the
        // level's index.
        botPercent.push_back(shares.BotPercent());
        if (options.markdown)
        {
            out << "| " << i + 1 << " | " << level.editorNote << " | " << level.GetAmountOfFilledCells()
                << " | " << level.AmountOfLayers() << " | " << level.elementsPerLevel << " | "
                << EffectsText(level) << " | " << Percent(shares.PerfectPercent()) << " % | "
                << Percent(shares.BotPercent()) << " % |";
            if (options.powerUps) out << " " << Percent(shares.BotWithPowerUpsPercent()) << " % |";
            out << '\n';
            continue;
        }
        // The size column describes the last layer in the list, so the level must have at least
        // one.
        const Layer& bottom = level.layers.back();
        // The widths match the heading above, with two spaces counted into each column, so "
        // perfect" is 9. setw holds for one insertion only, but left and right stay in force,
        // which is why right is set again after the size.
        out << std::setw(5) << i + 1 << "  " << std::left << std::setw(5)
            << LevelLayoutRules::SizeText(bottom) << std::right << std::setw(8) << level.AmountOfLayers()
            << std::setw(7) << level.GetAmountOfFilledCells() << std::setw(6) << level.SetsAmount()
            << std::setw(7) << level.elementsPerLevel << std::setw(12) << Decimal(level.Difficulty())
            << std::setw(7) << (level.timer.enabled ? std::to_string(level.timer.value) : std::string("-"))
            << std::setw(8) << (level.useInRandomizer ? "yes" : "-") << std::setw(9)
            << Percent(shares.PerfectPercent()) << std::setw(5) << Percent(shares.BotPercent());
        // Width 8 matches "  bot+pu" in the heading.
        if (options.powerUps) out << std::setw(8) << Percent(shares.BotWithPowerUpsPercent());
        out << "  " << level.editorNote << '\n';
    }
    // The blank line ends the Markdown table; without it this text would be read as another row.
    out << (options.markdown ? "\n" : "") << "levels far harder than the ten after them (the bot's share "
        << FAR_HARDER_POINTS << " points below their mean): " << FarHarderLevels(botPercent) << '\n';
    if (options.markdown)
        out << "\nShares of " << options.measure.layouts
            << " layouts per level, dealt as the game deals them (seed " << options.measure.seed
            << "); the perfect player knows what hidden tiles hold.\n";
    return 0;
}

// Measures one level and prints the details, ending with a line of the fixed form that Usage
// promises. That line should stay last and keep its form.
int Solve(const Options& options, std::ostream& out, std::ostream& err)
{
    const LevelDatabase database = LevelDatabaseLoader::Load(options.database);
    // None stands for a missing operand, several operands, or a number that is malformed or out of
    // range, so one message covers them all. With an empty database the range is 1 to 0 and every
    // number is refused.
    std::optional<long long> number = options.operands.size() == 1
                                          ? Number(options.operands[0], 1, database.AmountOfLevels())
                                          : std::nullopt;
    if (!number)
    {
        err << "orchardine-levels: solve needs one level number from 1 to " << database.AmountOfLevels()
            << '\n';
        return 2;
    }
    // Authors count levels from 1 and the database from 0.
    const int index = static_cast<int>(*number) - 1;
    const LevelData& level = *database.GetLevel(index);
    const LevelMeasure::Shares shares = LevelMeasure::Measure(database, index, WithPowerUps(options, index));
    out << "level " << *number << " \"" << level.editorNote << "\": " << level.GetAmountOfFilledCells()
        << " tiles, " << level.AmountOfLayers() << " layers, " << level.elementsPerLevel << " kinds; "
        << shares.layouts << " layouts dealt as the game deals them, seed " << options.measure.seed << '\n';
    out << "the perfect player knows what hidden tiles hold: its share is an upper bound for a player\n";
    // One line per layout, in the order of shares.each and numbered from 1.
    if (options.each)
        for (size_t i = 0; i < shares.each.size(); ++i)
        {
            const LevelMeasure::Layout& layout = shares.each[i];
            out << "layout " << i + 1 << ": perfect " << LevelSolver::ToString(layout.perfect) << " ("
                << layout.nodes << " positions, " << Milliseconds(layout.seconds) << "), bot "
                << (layout.botWon ? "won" : "lost");
            // The taps are printed in the order stored, each as x,y,layer, and the whole part is
            // left out if there are none.
            if (!layout.winningTaps.empty())
            {
                out << "; winning taps (x,y,layer):";
                for (const ElementPosition& tap : layout.winningTaps)
                    out << ' ' << tap.x << ',' << tap.y << ',' << tap.layerId;
            }
            out << '\n';
        }
    // Lost is what remains after the wins and the undecided layouts: 20 layouts with 15 wins and 2
    // undecided give 3 lost. A search that ran out of positions is thus not counted as a loss.
    out << "perfect player: " << shares.perfectWins << " won, "
        << shares.layouts - shares.perfectWins - shares.unknown << " lost, " << shares.unknown
        << " undecided within " << options.measure.nodeBudget << " positions\n";
    out << "game's bot: " << shares.botWins << " won";
    if (options.powerUps) out << ", " << shares.botWinsWithPowerUps << " with a new player's power-ups";
    out << '\n';
    out << "solver time per layout: mean " << Milliseconds(shares.meanSeconds) << ", max "
        << Milliseconds(shares.maxSeconds) << "; positions per layout: mean " << shares.meanNodes << ", max "
        << shares.maxNodes << '\n';
    out << "level " << *number << ": perfect " << Percent(shares.PerfectPercent()) << " %, bot "
        << Percent(shares.BotPercent()) << " %, " << shares.layouts << " layouts\n";
    return 0;
}

// Changes the loaded database in memory first and saves it afterwards. An exception while
// measuring leaves the function before the save, so the level files stay as they were.
int AdjustDifficulty(const Options& options, std::ostream& out)
{
    LevelDatabase database = LevelDatabaseLoader::Load(options.database);
    if (!options.measured)
    {
        database.AdjustLevelsDifficulty();
        LevelDatabaseLoader::SaveChangedLevels(database);
        out << "elementsPerLevel rewritten in " << database.AmountOfLevels() << " level files\n";
        return 0;
    }
    // The database asks for the shares of a level through this function and chooses the kinds from
    // the answers.
    const std::vector<LevelDatabase::MeasuredChoice> choices = database.AdjustLevelsDifficulty(
        [&options](const LevelDatabase& measured, int index)
        {
            // Measures the database handed in and not the outer one, so the shares belong to the
            // state being tried. The plain settings are enough, as Parse refuses --power-ups for
            // this command.
            const LevelMeasure::Shares shares = LevelMeasure::Measure(measured, index, options.measure);
            return LevelDatabase::MeasuredShares{shares.PerfectPercent(), shares.BotPercent()};
        });
    LevelDatabaseLoader::SaveChangedLevels(database);
    // The choices are printed as one per level in level order, with the index plus 1 as the level
    // number. The aim stands beside the measured share to show how near the choice came.
    for (size_t i = 0; i < choices.size(); ++i)
        out << "level " << i + 1 << ": " << choices[i].kinds << " kinds, perfect "
            << Percent(choices[i].shares.perfectPercent) << " %, bot "
            << Percent(choices[i].shares.botPercent) << " % (aiming at "
            << Percent(choices[i].targetBotPercent) << " %)\n";
    out << "elementsPerLevel rewritten in " << database.AmountOfLevels() << " level files from "
        << options.measure.layouts << " layouts each\n";
    return 0;
}

} // namespace

// Adjacent literals join into one string with static lifetime, so the caller frees nothing. The
// defaults named in it are plain text and must be changed by hand along with the real ones.
const char* LevelsTool::Usage()
{
    return "usage: orchardine-levels COMMAND [options]\n"
           "\n"
           "commands:\n"
           "  check              load the level database as the game does and print one line per problem\n"
           "                     of its levels, the database and the tutorial levels, then \"N levels, M "
           "problems\";\n"
           "                     exit code 0 only without problems\n"
           "  stats              print each level's size, layers, tiles, sets, kinds, difficulty and the\n"
           "                     shares of its layouts a perfect player and the game's bot win\n"
           "  solve N            deal layouts of level N as the game does, solve each and let the bot play "
           "it;\n"
           "                     the last line reads \"level N: perfect P %, bot B %, K layouts\"\n"
           "  adjust-difficulty  give every level a random target difficulty and rewrite its "
           "elementsPerLevel;\n"
           "                     with --measured, the kinds whose measured bot share comes nearest the "
           "level's\n"
           "                     target while a perfect player wins at least 95 % of the layouts\n"
           "\n"
           "options:\n"
           "  --assets DIR       the assets folder (default: the game's)\n"
           "  --database FILE    the database, relative to the assets folder (default: "
           "levels/LevelDatabase.json)\n"
           "  --tutorial FILE    the tutorial levels, likewise (default: levels/TutorialLevels.json)\n"
           "  --layouts K        layouts dealt per level (default: 20)\n"
           "  --seed S           seed of the deals (default: 1); the same seed deals the same layouts\n"
           "  --budget B         positions the solver may visit per layout before it answers unknown\n"
           "                     (default: 1000000)\n"
           "  --jobs J           layouts solved side by side (default: 1)\n"
           "  --each             solve: one line per layout, with the winning taps\n"
           "  --markdown         stats: a Markdown table of tiles, layers, kinds, effects and the shares\n"
           "  --measured         adjust-difficulty: the measured mode\n"
           "  --power-ups        stats, solve: the bot also plays each layout with the power-ups a new "
           "player\n"
           "                     holds at that level (hint, extra slot, undo; the shuffle is not played)\n";
}

// Help is recognised only as the single argument and goes to out with exit code 0. After a bad
// command line the same text goes to err with exit code 2.
int LevelsTool::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help"))
    {
        out << Usage();
        return 0;
    }
    Options options;
    if (!Parse(arguments, options, err))
    {
        err << Usage();
        return 2;
    }
    // Without --assets the root is left alone. This has to come before the commands, which all
    // load through it.
    if (!options.assets.empty()) AssetLoader::SetRoot(options.assets);
    // Errors from loading and measuring end here as a message and exit code 2, so the commands
    // need no handling of their own.
    try
    {
        if (options.command == "check") return Check(options, out);
        if (options.command == "stats") return Stats(options, out);
        if (options.command == "adjust-difficulty") return AdjustDifficulty(options, out);
        if (options.command == "solve") return Solve(options, out, err);
    }
    catch (const AssetError& error)
    {
        // Printed without the tool's name in front, unlike the errors of the handler below.
        err << error.what() << '\n';
        return 2;
    }
    catch (const std::exception& error)
    {
        // A level the solver cannot take (more tiles, crates or ice than it keeps).
        err << "orchardine-levels: " << error.what() << '\n';
        return 2;
    }
    // Parse does not check the command's name, so an unknown one falls through all the tests above
    // and is reported here.
    err << "orchardine-levels: unknown command \"" << options.command << "\"\n" << Usage();
    return 2;
}

} // namespace Orchardine
