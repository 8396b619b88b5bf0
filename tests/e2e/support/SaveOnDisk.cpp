/*
 * Reads the save file into JSON and looks records up in it by key. A record is JSON text held as a
 * string inside a container, so there are two parses: Read takes the file, and Record takes the
 * text of one container. Read reports a missing or malformed file through `read` and `problem`
 * instead of throwing, and the lookups come back empty or null while `read` is false.
 */
#include "e2e/support/SaveOnDisk.h"

#include <fstream>
#include <sstream>

namespace Orchardine::Testing
{

const std::vector<std::string>& SaveOnDisk::LevelSaveFields()
{
    static const std::vector<std::string> fields{"MaxReachedLevelIndex", "RealLevelIndex",
                                                 "DisplayLevelIndex", "IsPlayingRandomLevel",
                                                 "LastPlayerLevelIndex"};
    return fields;
}

SaveOnDisk SaveOnDisk::Read(const std::filesystem::path& folder)
{
    SaveOnDisk save;
    std::ifstream in(folder / FILE_NAME, std::ios::binary);
    if (!in)
    {
        save.problem = (folder / FILE_NAME).string() + " does not exist";
        return save;
    }
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        save.file = nlohmann::ordered_json::parse(text.str());
        // The checks run left to right, so `containers` is not looked up unless the file is an
        // object that has it.
        save.read =
            save.file.is_object() && save.file.contains("containers") && save.file["containers"].is_array();
        if (!save.read) save.problem = "no container list in: " + text.str();
    }
    catch (const nlohmann::json::exception& error)
    {
        save.problem = std::string(error.what()) + " in: " + text.str();
    }
    return save;
}

std::vector<std::string> SaveOnDisk::Keys() const
{
    std::vector<std::string> keys;
    if (!read) return keys;
    // A container without a key still adds an entry, an empty string, so the list matches the
    // containers one for one.
    for (const auto& container : file["containers"])
        keys.push_back(container.value("key", std::string()));
    return keys;
}

nlohmann::ordered_json SaveOnDisk::Record(const std::string& key) const
{
    if (!read) return nullptr;
    // Takes the first container with this key whose `json` is a string. Text that does not parse
    // gives a discarded value, not null.
    for (const auto& container : file["containers"])
        if (container.value("key", std::string()) == key && container.contains("json") &&
            container["json"].is_string())
            return nlohmann::ordered_json::parse(container["json"].get<std::string>(), nullptr, false);
    return nullptr;
}

std::vector<std::string> SaveOnDisk::MemberNames(const nlohmann::ordered_json& record)
{
    std::vector<std::string> names;
    // A null or discarded value from Record ends here with an empty list.
    if (!record.is_object()) return names;
    for (auto it = record.begin(); it != record.end(); ++it)
        names.push_back(it.key());
    return names;
}

} // namespace Orchardine::Testing
