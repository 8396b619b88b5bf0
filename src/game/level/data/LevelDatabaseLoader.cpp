/*
 * Turns the database file and the level files it lists into a LevelDatabase, and writes changed
 * kind counts back. Load and LoadAll share Read and differ only in the list they pass: without one
 * the first problem is thrown, with one problems are gathered and reading goes on. Read takes the
 * database file first, then each level with its layout check, and checks the database as a whole
 * last. The paths it stores in the database are the ones SaveChangedLevels later reads and writes.
 */
#include "game/level/data/LevelDatabaseLoader.h"

#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelLayoutRules.h"

#include <algorithm>
#include <set>

namespace Orchardine
{

namespace
{

// Sends a problem on: thrown by the game's load, collected by the checker's.
struct ProblemSink
{
    // Null selects throwing. Otherwise the list belongs to the caller.
    std::vector<AssetError>* problems;

    // Returns only when collecting, so code after a report has to cope with the faulty data it has
    // just reported.
    void operator()(AssetError error) const
    {
        if (!problems) throw error;
        problems->push_back(std::move(error));
    }
};

std::filesystem::path LevelPath(const std::filesystem::path& databaseFile, const std::string& levelFile)
{
    // Works on the text of the path only: levels/LevelDatabase.json with level_004.json gives
    // levels/level_004.json, and any ".." steps are folded away.
    return (databaseFile.parent_path() / levelFile).lexically_normal();
}

// When problems are thrown, the order of these checks decides which one is seen.
void CheckDatabase(const LevelDatabase& database, const std::string& file, const ProblemSink& report,
                   bool withDuplicateEffects)
{
    if (database.AmountOfLevels() == 0)
        report(AssetError(file, "levels", "the database needs at least one level"));
    const auto& levels = database.Levels();
    // none_of is true for an empty range, so without the first test an empty database would be
    // reported twice.
    if (!levels.empty() && std::none_of(levels.begin(), levels.end(),
                                        [](const LevelData& level) { return level.useInRandomizer; }))
        report(
            AssetError(file, "levels",
                       "no level is flagged useInRandomizer; level numbers beyond the last level need one"));

    if (database.Tiles().empty())
        report(AssetError(file, "tiles", "the database needs at least one tile kind"));
    else
    {
        // A kind stays available from its index onwards, so the lowest index decides: if it is 0,
        // every level has at least one kind to draw from.
        int firstUnlocked = database.Tiles().front()->AvailableFromLevel();
        for (const auto& kind : database.Tiles())
            firstUnlocked = std::min(firstUnlocked, kind->AvailableFromLevel());
        if (firstUnlocked > 0 && database.AmountOfLevels() > 0)
            report(AssetError(file, "tiles",
                              "no tile kind is available from level index 0 (the first kind comes at index " +
                                  std::to_string(firstUnlocked) + ")"));
    }

    std::set<std::string> names;
    for (std::size_t i = 0; i < database.Tiles().size(); ++i)
        if (!names.insert(database.Tiles()[i]->Name()).second)
            report(AssetError(file, "tiles[" + std::to_string(i) + "].name",
                              "the name \"" + database.Tiles()[i]->Name() +
                                  "\" is used by an earlier tile kind"));

    const auto& backgrounds = database.BackgroundData();
    // Equal neighbours are accepted. GetLastAvailableBackgroundData depends on this order, as it
    // stops at the first entry that comes too late.
    for (std::size_t i = 1; i < backgrounds.size(); ++i)
        if (backgrounds[i].AvailableFromLevel() < backgrounds[i - 1].AvailableFromLevel())
            report(AssetError(file, "backgroundData[" + std::to_string(i) + "].availableFromLevel",
                              std::to_string(backgrounds[i].AvailableFromLevel()) +
                                  " is below the previous entry's " +
                                  std::to_string(backgrounds[i - 1].AvailableFromLevel()) +
                                  " (backgrounds are listed in ascending order)"));

    if (withDuplicateEffects)
    {
        const auto& effects = database.TileEffects();
        // Compares each entry with the earlier ones and stops at the first match, so it is
        // reported once. Three entries of one kind at 0, 1 and 2 give two problems, for 1 and 2,
        // both naming 0.
        for (std::size_t i = 0; i < effects.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (effects[j].effectType == effects[i].effectType)
                {
                    report(AssetError(file, "tileEffects[" + std::to_string(i) + "].effectType",
                                      std::string("a second component of the kind ") +
                                          ToString(effects[i].effectType) + " (the first, tileEffects[" +
                                          std::to_string(j) + "], is used)"));
                    break;
                }
    }
}

} // namespace

std::string LevelDatabaseLoader::LevelLabel(const std::string& levelFile, int index)
{
    return levelFile + " (level index " + std::to_string(index) + ")";
}

LevelDatabase LevelDatabaseLoader::Load(const std::filesystem::path& relative)
{
    return Read(relative, nullptr);
}

// Problems are added to the end of the list; entries already in it stay.
LevelDatabase LevelDatabaseLoader::LoadAll(const std::filesystem::path& relative,
                                           std::vector<AssetError>& problems)
{
    try
    {
        return Read(relative, &problems);
    }
    catch (const AssetError& error)
    {
        // The database file itself could not be read: nothing to go on with.
        problems.push_back(error);
        return LevelDatabase();
    }
}

LevelDatabase LevelDatabaseLoader::Read(const std::filesystem::path& relative,
                                        std::vector<AssetError>* problems)
{
    const ProblemSink report{problems};
    const std::string file = AssetLoader::PathOf(relative).string();
    const nlohmann::ordered_json document = AssetLoader::ReadDocument(relative);
    const AssetReader in(document, file);

    std::vector<std::string> levelFiles;
    std::vector<TileData> tiles;
    std::vector<TileEffectEntry> effects;
    std::vector<BackgroundData> backgrounds;
    // These repeat the initial values of the colour members in LevelDatabase and are assigned over
    // them below, so a new default has to be entered in both places.
    Platform::Color colors[5] = {{0.204f, 1, 0, 1},
                                 {1, 1, 1, 0},
                                 {0, 0, 0, 0.11f},
                                 {0.576f, 0.576f, 0.576f, 0.823f},
                                 {0, 0, 0, 0.537f}};
    in.Field("levels", levelFiles);
    in.Field("tiles", tiles);
    in.Field("tileEffects", effects);
    in.Field("backgroundData", backgrounds);
    in.Field("selectedColor", colors[0], colors[0]);
    in.Field("unselectedColor", colors[1], colors[1]);
    in.Field("tintColor", colors[2], colors[2]);
    in.Field("backgroundColor", colors[3], colors[3]);
    in.Field("gridColor", colors[4], colors[4]);
    // Comes after the last Field call, so a new field of the database file has to be read above
    // this line.
    in.RejectUnknownFields();

    // Sized in advance, so each level sits at its place in the list whether or not its file can be
    // read.
    std::vector<LevelData> levels(levelFiles.size());
    std::vector<std::string> levelPaths;
    for (std::size_t i = 0; i < levelFiles.size(); ++i)
    {
        const std::filesystem::path levelPath = LevelPath(relative, levelFiles[i]);
        levelPaths.push_back(levelPath.generic_string());
        const std::string label = LevelLabel(AssetLoader::PathOf(levelPath).string(), static_cast<int>(i));
        try
        {
            const nlohmann::ordered_json levelDocument = AssetLoader::ReadDocument(levelPath);
            AssetReader(levelDocument, label).Read(levels[i]);
        }
        catch (const AssetError& error)
        {
            // The error is built anew so that it carries the label with the level index. In the
            // game's load this throws out of the handler and ends Read.
            report(AssetError(label, error.FieldPath(), error.Problem()));
            // Reading may have filled part of the level before it failed. Going on to the next one
            // skips the layout check, which would otherwise report missing layers for a level
            // already named as unreadable.
            levels[i] = LevelData();
            continue;
        }
        for (const LayoutProblem& problem : LevelLayoutRules::Check(levels[i]))
            report(AssetError(label, problem.fieldPath, problem.problem));
    }

    // Built before the final checks, which look at the finished database through its accessors.
    // The four lists are moved from here on and must not be used again.
    LevelDatabase database(std::move(levels), std::move(tiles), std::move(effects), std::move(backgrounds));
    database.selectedColor = colors[0];
    database.unselectedColor = colors[1];
    database.tintColor = colors[2];
    database.backgroundColor = colors[3];
    database.gridColor = colors[4];
    database.SetLevelFiles(std::move(levelPaths));
    CheckDatabase(database, file, report, problems != nullptr);
    return database;
}

void LevelDatabaseLoader::SaveChangedLevels(LevelDatabase& database)
{
    const auto& files = database.LevelFiles();
    for (int i = 0; i < database.AmountOfLevels(); ++i)
    {
        if (!database.IsLevelChanged(i)) continue;
        // A database put together in memory has no file list, so a changed level in it has nowhere
        // to be written.
        if (i >= static_cast<int>(files.size()))
            throw AssetError("level index " + std::to_string(i), "", "the level was not read from a file");
        // The file is read afresh and one field replaced, so everything else comes from the disk
        // and not from memory; the ordered document type keeps the fields in their order.
        nlohmann::ordered_json document = AssetLoader::ReadDocument(files[static_cast<std::size_t>(i)]);
        document["elementsPerLevel"] = database.GetLevel(i)->elementsPerLevel;
        AssetLoader::WriteDocument(files[static_cast<std::size_t>(i)], document);
    }
    // Reached only when every write has succeeded. If one throws, all marks stay, and another call
    // writes the same values again, including those already saved.
    database.ClearChanges();
}

} // namespace Orchardine
