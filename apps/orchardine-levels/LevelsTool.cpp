#include "LevelsTool.h"

#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/data/LevelLayoutRules.h"
#include "game/level/data/TutorialLevelsData.h"

#include <cstdio>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace Orchardine
{

namespace
{

struct Options
{
    std::string command;
    std::string assets;
    std::string database = LevelDatabaseLoader::DEFAULT_PATH;
    std::string tutorial = TutorialLevelsData::DEFAULT_PATH;
};

bool Parse(const std::vector<std::string>& arguments, Options& options, std::ostream& err)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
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
        else if (!argument.starts_with("-") && options.command.empty())
            options.command = argument;
        else
        {
            err << "orchardine-levels: unknown argument \"" << argument << "\"\n";
            return false;
        }
    }
    if (options.command.empty())
    {
        err << "orchardine-levels: no command given\n";
        return false;
    }
    return true;
}

int Check(const Options& options, std::ostream& out)
{
    std::vector<AssetError> problems;
    LevelDatabase database = LevelDatabaseLoader::LoadAll(options.database, problems);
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
    out << database.AmountOfLevels() << (database.AmountOfLevels() == 1 ? " level, " : " levels, ")
        << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
    return problems.empty() ? 0 : 1;
}

std::string Decimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

int Stats(const Options& options, std::ostream& out)
{
    const LevelDatabase database = LevelDatabaseLoader::Load(options.database);
    out << "level  size   layers  tiles  sets  kinds  difficulty  timer  random  note\n";
    for (int i = 0; i < database.AmountOfLevels(); ++i)
    {
        const LevelData& level = *database.GetLevel(i);
        const Layer& bottom = level.layers.back();
        out << std::setw(5) << i + 1 << "  " << std::left << std::setw(5)
            << LevelLayoutRules::SizeText(bottom) << std::right << std::setw(8) << level.AmountOfLayers()
            << std::setw(7) << level.GetAmountOfFilledCells() << std::setw(6) << level.SetsAmount()
            << std::setw(7) << level.elementsPerLevel << std::setw(12) << Decimal(level.Difficulty())
            << std::setw(7) << (level.timer.enabled ? std::to_string(level.timer.value) : std::string("-"))
            << std::setw(8) << (level.useInRandomizer ? "yes" : "-") << "  " << level.editorNote << '\n';
    }
    return 0;
}

int AdjustDifficulty(const Options& options, std::ostream& out)
{
    LevelDatabase database = LevelDatabaseLoader::Load(options.database);
    database.AdjustLevelsDifficulty();
    LevelDatabaseLoader::SaveChangedLevels(database);
    out << "elementsPerLevel rewritten in " << database.AmountOfLevels() << " level files\n";
    return 0;
}

} // namespace

const char* LevelsTool::Usage()
{
    return "usage: orchardine-levels COMMAND [--assets DIR] [--database FILE] [--tutorial FILE]\n"
           "\n"
           "commands:\n"
           "  check              load the level database as the game does and print one line per problem\n"
           "                     of its levels, the database and the tutorial levels, then \"N levels, M "
           "problems\";\n"
           "                     exit code 0 only without problems\n"
           "  stats              print each level's size, layers, tiles, sets, kinds and difficulty\n"
           "  adjust-difficulty  give every level a random target difficulty and rewrite its "
           "elementsPerLevel\n"
           "\n"
           "options:\n"
           "  --assets DIR       the assets folder (default: the game's)\n"
           "  --database FILE    the database, relative to the assets folder (default: "
           "levels/LevelDatabase.json)\n"
           "  --tutorial FILE    the tutorial levels, likewise (default: levels/TutorialLevels.json)\n";
}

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
    if (!options.assets.empty()) AssetLoader::SetRoot(options.assets);
    try
    {
        if (options.command == "check") return Check(options, out);
        if (options.command == "stats") return Stats(options, out);
        if (options.command == "adjust-difficulty") return AdjustDifficulty(options, out);
    }
    catch (const AssetError& error)
    {
        err << error.what() << '\n';
        return 2;
    }
    err << "orchardine-levels: unknown command \"" << options.command << "\"\n" << Usage();
    return 2;
}

} // namespace Orchardine
