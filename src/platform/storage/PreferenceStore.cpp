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

PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file))
{
    Load();
}

std::shared_ptr<PreferenceStore> PreferenceStore::Default()
{
    std::lock_guard lock(defaultMutex);
    if (!defaultStore)
        defaultStore = std::make_shared<PreferenceStore>(PersistentDataPath::Get() / FILE_NAME);
    return defaultStore;
}

void PreferenceStore::ResetDefault()
{
    std::lock_guard lock(defaultMutex);
    defaultStore.reset();
}

void PreferenceStore::Load()
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string text;
    std::string error;
    if (auto read = AtomicFile::Read(file, text); !read.ok)
        error = read.error;
    else
    {
        auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (parsed.is_object())
        {
            values = std::move(parsed);
            return;
        }
        error = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
    }
    Log::Error("[Preferences]: Failed to read '" + file.string() + "': " + error);
    std::filesystem::path movedTo;
    if (auto moved = AtomicFile::MoveAside(file, movedTo); moved.ok)
        Log::Warning("[Preferences]: Kept the unreadable file as '" + movedTo.string() + "'.");
    else
        Log::Error("[Preferences]: " + moved.error);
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
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

void PreferenceStore::Set(const std::string& key, nlohmann::ordered_json value)
{
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it != values.end() && *it == value) return;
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
    if (!values.empty()) changed = true;
    values = nlohmann::ordered_json::object();
}

bool PreferenceStore::Save()
{
    std::lock_guard lock(mutex);
    if (!changed) return true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto written = AtomicFile::Write(
        file, values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (!written.ok)
    {
        Log::Error("[Preferences]: Failed to write '" + file.string() + "': " + written.error);
        return false;
    }
    changed = false;
    return true;
}

} // namespace Orchardine::Platform
