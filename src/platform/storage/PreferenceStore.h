#pragma once

#include "platform/storage/PosixFileSystem.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace Orchardine::Platform
{

// A key-value store of small settings (strings, integers, floats) kept as one JSON object in a
// file. Changes stay in memory until Save(), which replaces the file atomically. A file whose text
// is not such an object is logged and moved aside (".corrupt") so that nothing in it is lost; one
// that cannot be read at all (an I/O error) is logged and left as it is, and this store does not
// write over it. Either way the store then starts empty. Thread-safe.
class PreferenceStore
{
public:
    static constexpr const char* FILE_NAME = "preferences.json";

    // The store kept in `file`, on `fileSystem` (which must outlive the store).
    explicit PreferenceStore(std::filesystem::path file,
                             IFileSystem& fileSystem = PosixFileSystem::Instance());

    // The game's store, FILE_NAME in the persistent data folder, opened on first use.
    static std::shared_ptr<PreferenceStore> Default();
    // Forgets the default store (after the data folder changed); the next Default() opens it again.
    static void ResetDefault();

    bool HasKey(const std::string& key) const;
    // The stored value, or `fallback` when the key is missing or holds another kind of value.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file when something changed since the last write; false (logged) when the write
    // failed or the file is kept unread, and the changes are then written at the next Save().
    bool Save();

    const std::filesystem::path& FilePath() const { return file; }

private:
    void Load();
    void Set(const std::string& key, nlohmann::ordered_json value);

    std::filesystem::path file;
    IFileSystem& fileSystem;
    mutable std::mutex mutex;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    bool changed = false;
    bool held = false; // the file could not be read and must not be written over
};

} // namespace Orchardine::Platform
