#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A save file as it lies on disk: the file's own members and each container's record, read with a
// plain JSON parser (not the game's save store), as a player's folder would be inspected.
struct SaveOnDisk
{
    static constexpr const char* FILE_NAME = "save.save";
    // The level record's fields, in the order the file must hold them.
    static const std::vector<std::string>& LevelSaveFields();

    bool read = false;
    std::string problem; // why it could not be read
    nlohmann::ordered_json file;

    // Reads `folder` / "save.save".
    static SaveOnDisk Read(const std::filesystem::path& folder);
    // The container keys in file order.
    std::vector<std::string> Keys() const;
    // The record under `key`, parsed from the container's text; null when there is none.
    nlohmann::ordered_json Record(const std::string& key) const;
    // A record's member names in order.
    static std::vector<std::string> MemberNames(const nlohmann::ordered_json& record);
};

} // namespace Orchardine::Testing
