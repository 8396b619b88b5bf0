#include "core/save/DefaultSaveWrapper.h"

#include "core/save/SaveFile.h"
#include "core/save/SaveJson.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentDataPath.h"

#include <system_error>

namespace Orchardine
{
using Platform::AtomicFile;
using Platform::Log;
namespace fs = std::filesystem;

namespace
{
bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// Reads a whole file as a SaveFile; nullptr for the literal null. Throws SaveJsonError or
// std::runtime_error with the reason.
std::shared_ptr<SaveFile> ReadSaveFile(const fs::path& path)
{
    std::string text;
    if (auto read = AtomicFile::Read(path, text); !read.ok) throw std::runtime_error(read.error);
    return std::shared_ptr<SaveFile>(SaveJson::FromJson<SaveFile>(text).release());
}
} // namespace

DefaultSaveWrapper::DefaultSaveWrapper(fs::path folder)
    : persistentDataPath(std::move(folder)), folderGiven(true)
{
}

void DefaultSaveWrapper::Init()
{
    if (!folderGiven) persistentDataPath = Platform::PersistentDataPath::Get();
    std::error_code ec;
    fs::create_directories(persistentDataPath, ec);
    if (ec)
        Log::Error("[Save]: Cannot create the save folder '" + persistentDataPath.string() +
                   "': " + ec.message());
}

fs::path DefaultSaveWrapper::JsonPath(const std::string& fileName) const
{
    return persistentDataPath / (fileName + ".save");
}

fs::path DefaultSaveWrapper::LegacyJsonPath(const std::string& fileName) const
{
    return persistentDataPath / (fileName + ".json");
}

std::shared_ptr<SaveFile> DefaultSaveWrapper::Load(const std::string& fileName)
{
    if (persistentDataPath.empty())
    {
        Log::Error("[Save]: Failed to read save '" + fileName +
                   "': the save folder is not set (Init not called)");
        auto file = std::make_shared<SaveFile>();
        file->Init();
        return file;
    }
    const fs::path current = JsonPath(fileName);
    const fs::path temp = AtomicFile::TempPath(current);

    // A write interrupted between its two steps leaves only the complete ".tmp" file.
    if (!Exists(current) && Exists(temp))
    {
        std::error_code ec;
        fs::rename(temp, current, ec);
        if (ec) Log::Warning("[Save]: Could not recover '" + fileName + "' from .tmp: " + ec.message());
    }

    if (!Exists(current))
        if (auto migrated = MigrateLegacy(fileName)) return migrated;

    if (Exists(current))
    {
        try
        {
            if (auto file = ReadSaveFile(current))
            {
                file->Init();
                return file;
            }
        }
        catch (const std::exception& error)
        {
            Log::Error("[Save]: Failed to read save '" + fileName + "': " + error.what());
            MoveAside(fileName, current);
        }
    }

    auto file = std::make_shared<SaveFile>();
    file->Init();
    return file;
}

std::shared_ptr<SaveFile> DefaultSaveWrapper::MigrateLegacy(const std::string& fileName)
{
    const fs::path legacy = LegacyJsonPath(fileName);
    const fs::path legacyTemp = AtomicFile::TempPath(legacy);
    if (!Exists(legacy) && Exists(legacyTemp))
    {
        std::error_code ec;
        fs::rename(legacyTemp, legacy, ec);
        if (ec)
            Log::Warning("[Save]: Could not recover legacy '" + fileName + "' from .tmp: " + ec.message());
    }
    if (!Exists(legacy)) return nullptr;

    std::shared_ptr<SaveFile> file;
    try
    {
        file = ReadSaveFile(legacy);
    }
    catch (const std::exception& error)
    {
        // The legacy file stays where it is, untouched.
        Log::Error("[Save]: Failed to read legacy save '" + fileName + "': " + error.what());
        return nullptr;
    }
    if (!file) return nullptr;

    file->Init();
    SaveRaw(fileName, SaveJson::ToJson(*file));
    if (Exists(JsonPath(fileName)))
    {
        std::error_code ec;
        fs::remove(legacy, ec);
        if (ec)
            Log::Warning("[Save]: Could not remove migrated legacy save '" + fileName + "': " + ec.message());
    }
    return file;
}

void DefaultSaveWrapper::MoveAside(const std::string& fileName, const fs::path& path)
{
    fs::path movedTo;
    auto moved = AtomicFile::MoveAside(path, movedTo);
    if (!moved.ok)
    {
        // Renaming failed; a copy still keeps the text from being replaced by the next write.
        std::error_code ec;
        movedTo = AtomicFile::FreeAsidePath(path);
        fs::copy_file(path, movedTo, ec);
        if (ec)
        {
            Log::Error("[Save]: Could not keep the unreadable save '" + fileName + "': " + moved.error);
            return;
        }
    }
    Log::Warning("[Save]: Kept the unreadable save '" + fileName + "' as '" + movedTo.filename().string() +
                 "'.");
}

bool DefaultSaveWrapper::SaveRaw(const std::string& fileName, const std::string& json)
{
    if (persistentDataPath.empty())
    {
        Log::Error("[Save]: Failed to write save '" + fileName +
                   "': the save folder is not set (Init not called)");
        return false;
    }
    auto written = AtomicFile::Write(JsonPath(fileName), json);
    if (!written.ok)
    {
        Log::Error("[Save]: Failed to write save '" + fileName + "': " + written.error);
        return false;
    }
    return true;
}

void DefaultSaveWrapper::Delete(const std::string& fileName)
{
    const fs::path current = JsonPath(fileName);
    const fs::path legacy = LegacyJsonPath(fileName);
    for (const fs::path& path :
         {current, AtomicFile::TempPath(current), legacy, AtomicFile::TempPath(legacy)})
    {
        if (!Exists(path)) continue;
        std::error_code ec;
        fs::remove(path, ec);
        if (ec) Log::Warning("[Save]: Could not delete '" + path.filename().string() + "': " + ec.message());
    }
}

std::string DefaultSaveWrapper::KeepUnreadable(const std::string& fileName, const std::string& text)
{
    const fs::path aside = AtomicFile::FreeAsidePath(JsonPath(fileName));
    auto written = AtomicFile::Write(aside, text);
    if (!written.ok)
    {
        Log::Error("[Save]: Could not keep unreadable data of '" + fileName + "': " + written.error);
        return {};
    }
    return aside.filename().string();
}

} // namespace Orchardine
