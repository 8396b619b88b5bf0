/*
 * Runs the level tool as a child process and checks what its caller sees: the exit code and the
 * printed lines. RunTool starts the tool and collects both, and Has looks for one whole line among
 * them. The tests feed it the authored assets, a good fixture set and a broken one. They expect
 * exit code 0 for a clean run, 1 when check finds problems, and 2 when the command line or the
 * database cannot be used. Apart from two constant paths they share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{

// Relative paths are appended below with no separator, so ORCHARDINE_SOURCE_DIR has to end in a
// slash; lexically_normal keeps that slash. The expected messages are built from the same text.
const std::string SOURCE = std::filesystem::path(ORCHARDINE_SOURCE_DIR).lexically_normal().string();
const std::string FIXTURES = SOURCE + "tests/game/level_data/fixtures";

struct Result
{
    // -1 when the tool did not exit by itself, for example when a signal ended it.
    int exitCode;
    std::vector<std::string> lines;
};

// Runs the built tool with `arguments`, standard error folded into the output.
Result RunTool(const std::string& arguments)
{
    // popen hands this string to a shell, which splits it at spaces, so one string can carry
    // several options and an empty one runs the tool without arguments.
    const std::string command = std::string(LEVELS_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer;
    // fread returns 0 at the end of the output, which ends the loop. The pipe is drained before
    // pclose, so the tool cannot block on a full pipe while the test waits for it.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // The status packs more than the exit code, and WEXITSTATUS means something only if WIFEXITED
    // holds. The -1 matches none of the codes the tests expect, so a crash fails them.
    Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
    std::istringstream stream(output);
    // A newline at the very end of the output adds no empty last line, so the tests can compare
    // exact line counts.
    for (std::string line; std::getline(stream, line);)
        result.lines.push_back(line);
    return result;
}

bool Has(const Result& result, const std::string& line)
{
    return std::find(result.lines.begin(), result.lines.end(), line) != result.lines.end();
}

TEST(LevelsTool, CheckPassesOnTheAuthoredSet)
{
    const Result result = RunTool("check --assets " + SOURCE + "assets");
    EXPECT_EQ(result.exitCode, 0);
    // The summary must be the only line: a reported problem would add another. The number of
    // levels is left open, so the authored set can grow without a change here.
    ASSERT_EQ(result.lines.size(), 1u) << result.lines.front();
    EXPECT_TRUE(result.lines.back().ends_with(" levels, 0 problems")) << result.lines.back();
}

TEST(LevelsTool, CheckNamesEveryFaultOfBrokenFixturesAndFails)
{
    const Result result =
        RunTool("check --assets " + FIXTURES +
                " --database broken/LevelDatabase.json --tutorial broken/TutorialLevels.json");
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines.back(), "9 levels, 22 problems");
    // 22 problems at one line each, plus the summary line.
    EXPECT_EQ(result.lines.size(), 23u);
    // Six of the 22 lines are spelled out below. They cover the cells of a level, a file that
    // cannot be opened, unreadable JSON, a rule for the whole database and the tutorial's script.
    const std::string levels = FIXTURES + "/levels/";
    EXPECT_TRUE(
        Has(result, levels + "ragged.json (level index 4): layers[0].rows[1]: has 2 cells but row 0 of the "
                             "layer has 3"));
    // 17 cells are five sets of three with two tiles left over.
    EXPECT_TRUE(
        Has(result, levels + "not_multiple.json (level index 5): layers: has 17 filled cells, not a multiple "
                             "of 3"));
    EXPECT_TRUE(Has(result, levels + "missing.json (level index 7): cannot open the file"));
    EXPECT_TRUE(Has(result, levels +
                                "number_overflow.json (level index 8): timer.value: invalid JSON: number "
                                "overflow parsing '1e400' at line 7, column 14"));
    EXPECT_TRUE(Has(result, FIXTURES +
                                "/broken/LevelDatabase.json: levels: no level is flagged useInRandomizer; "
                                "level numbers beyond the last level need one"));
    EXPECT_TRUE(Has(result, FIXTURES + "/broken/TutorialLevels.json: thirdPreloadedLevelData: the script's "
                                       "lower-layer tile at (x:1, y:1, layerId:0) is missing"));
}

TEST(LevelsTool, CheckPassesOnAGoodFixtureAndStatsDescribeEachLevel)
{
    const std::string where = "--assets " + FIXTURES + " --database good/LevelDatabase.json";
    const Result check = RunTool("check " + where + " --tutorial good/TutorialLevels.json");
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.lines.back(), "3 levels, 0 problems");

    const Result stats = RunTool("stats --layouts 3 " + where);
    EXPECT_EQ(stats.exitCode, 0);
    // One line before the levels, three levels and the closing line. Level 2 is therefore at index
    // 2.
    ASSERT_EQ(stats.lines.size(), 5u);
    EXPECT_TRUE(stats.lines.back().starts_with("levels far harder than the ten after them"))
        << stats.lines.back();
    // level, size, layers, tiles, sets, kinds, difficulty, timer, random, perfect, bot, note
    std::istringstream second(stats.lines[2]);
    // The random column is read as text because it can hold a dash instead of a number.
    std::string level, size, layers, tiles, sets, kinds, difficulty, timer, random;
    // If the row ends early, the missing number stays at -1 and fails the checks below.
    int perfect = -1, bot = -1;
    second >> level >> size >> layers >> tiles >> sets >> kinds >> difficulty >> timer >> random >> perfect >>
        bot;
    EXPECT_EQ(level, "2");
    EXPECT_EQ(size, "4x4");
    EXPECT_EQ(layers, "3");
    EXPECT_EQ(tiles, "36");
    // 36 tiles in sets of three.
    EXPECT_EQ(sets, "12");
    EXPECT_EQ(kinds, "3");
    EXPECT_EQ(difficulty, "4.0");
    EXPECT_EQ(timer, "90");
    EXPECT_EQ(random, "-");
    EXPECT_EQ(perfect, 100);
    // The bot's share depends on the layouts dealt, so only its range is fixed, while the perfect
    // player has to win all of them.
    EXPECT_GE(bot, 0);
    EXPECT_LE(bot, 100);

    const Result table = RunTool("stats --markdown --layouts 3 " + where);
    EXPECT_EQ(table.exitCode, 0);
    ASSERT_GE(table.lines.size(), 5u);
    EXPECT_EQ(table.lines[0], "| level | name | tiles | layers | kinds | effects | perfect | bot |");
    // A Markdown table has a separator row below its header, so level 2 is at index 3 here, one
    // further down than in the plain output.
    EXPECT_TRUE(table.lines[3].starts_with("| 2 | ")) << table.lines[3];
}

// `solve` deals layouts as the game does: the same seed deals and answers the same.
TEST(LevelsTool, SolveReportsThePerfectAndTheBotsSharesAndRepeatsForASeed)
{
    const std::string where = "--assets " + FIXTURES + " --database good/LevelDatabase.json";
    const Result first = RunTool("solve 2 --layouts 4 --seed 9 --each " + where);
    ASSERT_EQ(first.exitCode, 0) << (first.lines.empty() ? "" : first.lines.back());
    ASSERT_FALSE(first.lines.empty());
    EXPECT_TRUE(first.lines.back().starts_with("level 2: perfect 100 %, bot ")) << first.lines.back();
    EXPECT_TRUE(first.lines.back().ends_with(" %, 4 layouts")) << first.lines.back();
    EXPECT_TRUE(Has(
        first, "the perfect player knows what hidden tiles hold: its share is an upper bound for a player"));
    const auto layout =
        std::find_if(first.lines.begin(), first.lines.end(),
                     [](const std::string& line) { return line.starts_with("layout 1: perfect won"); });
    ASSERT_NE(layout, first.lines.end());
    EXPECT_NE(layout->find("winning taps (x,y,layer): "), std::string::npos) << *layout;
    const Result again = RunTool("solve 2 --layouts 4 --seed 9 --each " + where);
    std::vector<std::string> firstLayouts, againLayouts;
    // Compares the layout lines without the text between the first " (" and the first "),", which
    // may differ from run to run: "layout 1: perfect won (A), B" becomes "layout 1: perfect won),
    // B". A layout line without ")," makes substr throw, which fails the test.
    for (const auto& [from, to] : {std::pair{&first, &firstLayouts}, std::pair{&again, &againLayouts}})
        for (const std::string& line : from->lines)
            if (line.starts_with("layout "))
                to->push_back(line.substr(0, line.find(" (")) + line.substr(line.find("),")));
    EXPECT_EQ(firstLayouts, againLayouts);

    // The good database has levels 1 to 3, so 0 and 4 are the nearest numbers outside it. The
    // others lack the level, give two, deal no layouts, have a seed that is no number, or pass an
    // option the command does not take.
    for (const std::string arguments : {"solve", "solve 0", "solve 4", "solve 1 2", "solve 1 --layouts 0",
                                        "solve 1 --seed x", "check --each", "stats --measured"})
        EXPECT_EQ(RunTool(arguments + " " + where).exitCode, 2) << arguments;
}

TEST(LevelsTool, ABadCommandLineOrAnUnreadableDatabaseExitsWithTwo)
{
    for (const std::string arguments : {"", "frobnicate", "check --assets", "check --colour"})
    {
        const Result result = RunTool(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_FALSE(result.lines.empty());
    }
    // check counts the problems of this database and exits with 1, but stats needs usable levels,
    // so it exits with 2 and prints a level's problem first.
    const Result stats = RunTool("stats --assets " + FIXTURES + " --database broken/LevelDatabase.json");
    EXPECT_EQ(stats.exitCode, 2);
    EXPECT_EQ(
        stats.lines.front(),
        FIXTURES +
            "/levels/one_layer.json (level index 1): layers: a level needs at least two layers, found 1");
    EXPECT_EQ(RunTool("--help").exitCode, 0);
}

} // namespace
