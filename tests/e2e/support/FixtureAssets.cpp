/*
 * Builds small level documents from rows of characters, and an assets folder that serves them to
 * the game. The constructor links the real assets into a temporary folder, writes a levels folder
 * of its own there, and points AssetLoader at the result last. The destructor resets the root.
 * That root is shared state, so two fixtures alive at once would replace each other's.
 */
#include "e2e/support/FixtureAssets.h"

#include "core/assets/AssetLoader.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace Orchardine::Testing
{
namespace
{
// Makes the parent folders first and throws when the stream reports a failure, so that a broken
// fixture shows up here and not later as a level that will not load.
void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& document)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << document.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Layers run from top to bottom, and the level's size is that of the last one, so there must be a
// bottom layer with at least one row. A `timerSeconds` of 0 or less turns the timer off but still
// writes a value, 60.
nlohmann::ordered_json Level(const char* note, std::vector<std::vector<std::string>> layers, int kinds,
                             int timerSeconds)
{
    nlohmann::ordered_json level;
    level["editorNote"] = note;
    const auto& bottom = layers.back();
    level["bottomLayerWidth"] = bottom.front().size();
    level["bottomLayerHeight"] = bottom.size();
    level["useInRandomizer"] = true;
    level["elementsPerLevel"] = kinds;
    level["coinsReward"] = 20;
    level["timer"] = {{"enabled", timerSeconds > 0}, {"value", timerSeconds > 0 ? timerSeconds : 60}};
    level["layers"] = nlohmann::ordered_json::array();
    for (auto& rows : layers)
        level["layers"].push_back({{"rows", rows}});
    return level;
}
} // namespace

std::filesystem::path FixtureAssets::SourceAssets()
{
    return std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "assets";
}

nlohmann::ordered_json FixtureAssets::ThreeTileLevel()
{
    // The bottom layer is two by two with tiles on one diagonal, and the single top cell covers
    // both.
    return Level("three alike", {{"#"}, {"#.", ".#"}}, 1, 0);
}

nlohmann::ordered_json FixtureAssets::SevenKindLevel(int timerSeconds)
{
    return Level("seven kinds", {{"#.#", ".#.", "#.#"}, {"####", "####", "####", "####"}}, KIND_COUNT,
                 timerSeconds);
}

// The top layer is one cell smaller both ways: a width of 4 and a height of 3 give two rows of
// `...` over three rows of `####`. The width must be at least 1, or the subtraction turns into a
// huge string length.
nlohmann::ordered_json FixtureAssets::FlatLevel(int width, int height, int kinds)
{
    // An empty top layer: a level has at least two.
    return Level("one layer of tiles",
                 {std::vector<std::string>(size_t(height - 1), std::string(size_t(width - 1), '.')),
                  std::vector<std::string>(size_t(height), std::string(size_t(width), '#'))},
                 kinds, 0);
}

nlohmann::ordered_json FixtureAssets::EffectsLevel()
{
    // The top layer holds 3 + 2 + 3 = 8 tiles, which with the 16 below makes 24, a whole number of
    // sets of three.
    return Level("crates and ice", {{"C#I", "#.#", "I#C"}, {"####", "####", "####", "####"}}, 3, 0);
}

FixtureAssets::FixtureAssets(const std::vector<nlohmann::ordered_json>& levels)
{
    const std::filesystem::path source = SourceAssets();
    // `levels` is not linked, because files written into a linked folder would land in the source
    // tree.
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.path().filename() != "levels")
            std::filesystem::create_directory_symlink(entry.path(), folder.Path() / entry.path().filename());

    std::ifstream in(source / "levels" / "LevelDatabase.json", std::ios::binary);
    nlohmann::ordered_json database = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    for (const auto& kind : database.at("tiles"))
    {
        // Keeps the first seven kinds, in the database's order.
        if (int(kinds.size()) == KIND_COUNT) break;
        nlohmann::ordered_json copy = kind;
        copy["availableFromLevel"] = 0;
        kinds.push_back(copy);
    }
    database["tiles"] = kinds;
    database["levels"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < levels.size(); ++i)
    {
        // Names count from 1 and are relative to the database's folder, so the first level lands
        // in levels/levels/test_1.json.
        std::string name = "levels/test_" + std::to_string(i + 1) + ".json";
        WriteJson(folder.Path() / "levels" / name, levels[i]);
        database["levels"].push_back(name);
    }
    WriteJson(folder.Path() / "levels" / "LevelDatabase.json", database);
    if (std::filesystem::exists(source / "levels" / "TutorialLevels.json"))
        std::filesystem::copy_file(source / "levels" / "TutorialLevels.json",
                                   folder.Path() / "levels" / "TutorialLevels.json");
    AssetLoader::SetRoot(folder.Path());
}

FixtureAssets::~FixtureAssets()
{
    // Runs before the `folder` member is destroyed, so the root stops naming that folder first.
    AssetLoader::SetRoot({});
}

} // namespace Orchardine::Testing
