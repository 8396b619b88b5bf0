#pragma once

#include "core/save/ISaveWrapper.h"
#include "platform/storage/PosixFileSystem.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace Orchardine
{

// Save files as JSON text in the persistent data folder: name + ".save" is the current file,
// name + ".save.tmp" a new version between the two steps of a write, and name + ".json" (with its
// ".tmp") the earlier naming, migrated on first load. Writes go through the ".tmp" file, flushed to
// the disk before it replaces the current file in one step. A current file whose text is not a
// save is moved aside (name + ".save.corrupt", numbered when earlier ones exist) before anything
// replaces it; a file that cannot be read at all (an I/O error, not a regular file, too large) is
// kept as it is and not written over for the rest of the run.
class DefaultSaveWrapper final : public ISaveWrapper
{
public:
    // Uses the persistent data folder (PersistentDataPath) as it is at Init.
    DefaultSaveWrapper() = default;
    // Uses `folder` instead, on `fileSystem` (which must outlive the wrapper).
    explicit DefaultSaveWrapper(std::filesystem::path folder,
                                Platform::IFileSystem& fileSystem = Platform::PosixFileSystem::Instance());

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
    // Whether the named file is kept from being written in this run.
    bool IsHeld(const std::string& fileName) const;

private:
    std::shared_ptr<SaveFile> MigrateLegacy(const std::string& fileName);
    void MoveAside(const std::string& fileName, const std::filesystem::path& path, const std::string& text);
    // Whether something is at `path`; false (and the file held) when that cannot be told.
    bool Probe(const std::string& fileName, const std::filesystem::path& path, bool& exists);
    // Puts a ".tmp" file that holds a complete save in place of its missing target; false when it
    // does not, and (with the file held) when it cannot be read or moved.
    bool Recover(const std::string& fileName, const std::filesystem::path& temp,
                 const std::filesystem::path& target, const std::string& what);
    // Keeps the named file from being written in this run, because what is on disk could not be read.
    void Hold(const std::string& fileName);

    std::filesystem::path persistentDataPath;
    bool folderGiven = false;
    Platform::IFileSystem* fileSystem = &Platform::PosixFileSystem::Instance();
    mutable std::mutex heldMutex; // SaveRaw runs on worker threads
    std::set<std::string> heldFiles;
};

} // namespace Orchardine
