/*
 * Loads a JSON object into memory once, at construction, answers typed lookups from it and writes
 * it back on Save(). Setters and deletions only alter the values in memory and raise the changed
 * flag, which Save() clears after a successful write. The held flag, set while loading, blocks
 * writing for the life of the store. One mutex guards the values and flags of a store, and a
 * separate one guards the shared default store.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentDataPath.h"

namespace Orchardine::Platform
{
namespace
{
std::mutex defaultMutex;
std::shared_ptr<PreferenceStore> defaultStore;
} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, IFileSystem& fileSystem)
    : file(std::move(file)), fileSystem(fileSystem)
{
    Load();
}

std::shared_ptr<PreferenceStore> PreferenceStore::Default()
{
    std::lock_guard lock(defaultMutex);
    // Created under the lock, so two threads asking first cannot open two stores on the same file.
    if (!defaultStore)
        defaultStore = std::make_shared<PreferenceStore>(PersistentDataPath::Get() / FILE_NAME);
    return defaultStore;
}

void PreferenceStore::ResetDefault()
{
    std::lock_guard lock(defaultMutex);
    // Holders of the old pointer keep that store alive and working on its old path. Unsaved
    // changes are not written here.
    defaultStore.reset();
}

// Runs only from the constructor, before another thread can reach the store, so it takes no lock.
void PreferenceStore::Load()
{
    bool exists = false;
    std::string text;
    auto read = AtomicFile::Exists(file, exists, fileSystem);
    // A missing file is the normal first run: the store starts empty and Save() may create it.
    if (read.ok && !exists) return;
    if (read.ok) read = AtomicFile::Read(file, text, fileSystem);
    if (!read.ok)
    {
        held = true;
        Log::Error("[Preferences]: Failed to read '" + file.string() + "': " + read.error +
                   ". The file is kept as it is and not written over in this run.");
        return;
    }
    // With exceptions off, bad text gives a discarded value, which is_object() rejects along with
    // arrays and plain values.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_object())
    {
        values = std::move(parsed);
        return;
    }
    Log::Error("[Preferences]: Failed to read '" + file.string() +
               "': " + (parsed.is_discarded() ? "not valid JSON" : "not a JSON object"));
    std::filesystem::path movedTo;
    // Once the old file is out of the way its path is free, so held stays false and Save() can
    // write a new one. If the move fails, the old file is still there and has to be held.
    if (auto moved = AtomicFile::MoveAside(file, movedTo, fileSystem); moved.ok)
        Log::Warning("[Preferences]: Kept the unreadable file as '" + movedTo.string() + "'.");
    else
    {
        held = true;
        Log::Error("[Preferences]: " + moved.error);
    }
}

bool PreferenceStore::HasKey(const std::string& key) const
{
    std::lock_guard lock(mutex);
    return values.contains(key);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const
{
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // The kind is tested first because get() throws on a mismatch.
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const
{
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const
{
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // Integers are accepted too: a stored 3 reads as 3.0f, while GetInt() on a stored 3.0 returns
    // the fallback.
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

void PreferenceStore::Set(const std::string& key, nlohmann::ordered_json value)
{
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // JSON calls 1 and 1.0 equal, but a float stored where an integer is asked for reads as missing.
    if (it != values.end() && it->is_number_float() == value.is_number_float() && *it == value) return;
    values[key] = std::move(value);
    changed = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}
void PreferenceStore::SetInt(const std::string& key, int value)
{
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value)
{
    // A double holds every float exactly, so the value read back is the one set. 2.0f stays a
    // floating-point number and is written as 2.0.
    Set(key, static_cast<double>(value));
}

void PreferenceStore::DeleteKey(const std::string& key)
{
    std::lock_guard lock(mutex);
    if (values.erase(key) > 0) changed = true;
}

void PreferenceStore::DeleteAll()
{
    std::lock_guard lock(mutex);
    // Clearing a store that is already empty leaves nothing to write.
    if (!values.empty()) changed = true;
    values = nlohmann::ordered_json::object();
}

bool PreferenceStore::Save()
{
    // Held through the write, so a change from another thread cannot land between dump() and the
    // reset of changed and be lost to the next Save().
    std::lock_guard lock(mutex);
    if (!changed) return true;
    if (held)
    {
        Log::Error("[Preferences]: Failed to write '" + file.string() +
                   "': the file on disk could not be read in this run and is kept as it is");
        return false;
    }
    if (file.has_parent_path()) fileSystem.CreateFolders(file.parent_path());
    // The dump is compact, and the replace handler puts U+FFFD in place of invalid UTF-8 where
    // dump() would otherwise throw.
    auto written = AtomicFile::Write(
        file, values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), fileSystem);
    if (!written.ok)
    {
        Log::Error("[Preferences]: Failed to write '" + file.string() + "': " + written.error);
        return false;
    }
    changed = false;
    return true;
}

} // namespace Orchardine::Platform
