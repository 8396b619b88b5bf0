#pragma once

#include "core/save/ISaveWrapper.h"

#include <filesystem>
#include <string>

namespace Orchardine
{

// Save files as JSON text in the persistent data folder: name + ".save" is the current file,
// name + ".save.tmp" a new version between the two steps of a write, and name + ".json" (with its
// ".tmp") the earlier naming, migrated on first load. Writes go through the ".tmp" file, flushed to
// the disk before it replaces the current file in one step. A current file that cannot be read is
// moved aside (name + ".save.corrupt", numbered when earlier ones exist) before anything replaces it.
class DefaultSaveWrapper final : public ISaveWrapper
{
public:
    // Uses the persistent data folder (PersistentDataPath) as it is at Init.
    DefaultSaveWrapper() = default;
    // Uses `folder` instead.
    explicit DefaultSaveWrapper(std::filesystem::path folder);

    void Init() override;
    std::shared_ptr<SaveFile> Load(const std::string& fileName) override;
    bool SaveRaw(const std::string& fileName, const std::string& json) override;
    void Delete(const std::string& fileName) override;
    bool UseThreads() const override { return true; }
    void Configure(const SaveWrapperConfig&) override {}
    std::string KeepUnreadable(const std::string& fileName, const std::string& text) override;

    // folder / name + ".save"
    std::filesystem::path JsonPath(const std::string& fileName) const;
    // folder / name + ".json"
    std::filesystem::path LegacyJsonPath(const std::string& fileName) const;
    const std::filesystem::path& PersistentDataPath() const { return persistentDataPath; }

private:
    std::shared_ptr<SaveFile> MigrateLegacy(const std::string& fileName);
    void MoveAside(const std::string& fileName, const std::filesystem::path& path);

    std::filesystem::path persistentDataPath;
    bool folderGiven = false;
};

} // namespace Orchardine
