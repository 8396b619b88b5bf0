/*
 * Keeps each save as a JSON text file in one folder and answers read problems with an empty file.
 * Load tries the current file, then its ".tmp", then the earlier naming. When something on disk
 * cannot be examined, read or moved, the name goes into heldFiles, and SaveRaw then refuses to
 * write it until Delete clears the entry. Unless a folder was given, Init must run first, because
 * Load and SaveRaw turn away an empty folder path.
 */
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
std::string Reason(int error)
{
    return std::generic_category().message(error);
}

// The SaveFile in a file's text; nullptr for the literal null. Throws SaveJsonError with the reason.
std::shared_ptr<SaveFile> ParseSaveFile(const std::string& text)
{
    // A null result gives an empty shared_ptr, which callers can tell apart from a parse error,
    // since that is thrown.
    return std::shared_ptr<SaveFile>(SaveJson::FromJson<SaveFile>(text).release());
}

// Parses the whole text and drops the result, so a torn text and the literal null both count as no
// save.
bool IsSave(const std::string& text)
{
    try
    {
        return ParseSaveFile(text) != nullptr;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::shared_ptr<SaveFile> EmptyFile()
{
    auto file = std::make_shared<SaveFile>();
    // Init clears the dirty flag, so a new file starts out as unchanged as a loaded one.
    file->Init();
    return file;
}
} // namespace

DefaultSaveWrapper::DefaultSaveWrapper(fs::path folder, Platform::IFileSystem& fileSystem)
    : persistentDataPath(std::move(folder)), folderGiven(true), fileSystem(&fileSystem)
{
}

void DefaultSaveWrapper::Init()
{
    // The platform folder is asked for only here, so without a given folder the path stays empty
    // until Init has run.
    if (!folderGiven) persistentDataPath = Platform::PersistentDataPath::Get();
    if (int error = fileSystem->CreateFolders(persistentDataPath))
        Log::Error("[Save]: Cannot create the save folder '" + persistentDataPath.string() +
                   "': " + Reason(error));
}

fs::path DefaultSaveWrapper::JsonPath(const std::string& fileName) const
{
    // The suffix is appended as text, so dots in the name survive: "a.b" becomes "a.b.save", where
    // replacing the extension would lose the "b".
    return persistentDataPath / (fileName + ".save");
}

fs::path DefaultSaveWrapper::LegacyJsonPath(const std::string& fileName) const
{
    return persistentDataPath / (fileName + ".json");
}

void DefaultSaveWrapper::Hold(const std::string& fileName)
{
    {
        std::lock_guard lock(heldMutex);
        // insert reports false for a name already held, so the error is logged once per hold. The
        // inner block frees the mutex before logging.
        if (!heldFiles.insert(fileName).second) return;
    }
    Log::Error("[Save]: '" + fileName +
               "' could not be read and is kept as it is on disk; it is not written over in this run.");
}

bool DefaultSaveWrapper::IsHeld(const std::string& fileName) const
{
    std::lock_guard lock(heldMutex);
    return heldFiles.count(fileName) > 0;
}

bool DefaultSaveWrapper::Probe(const std::string& fileName, const fs::path& path, bool& exists)
{
    auto examined = AtomicFile::Exists(path, exists, *fileSystem);
    // A failed check is not the same as a missing file: something may be there, so the name is
    // held. Callers look at `exists` only after a true result.
    if (examined.ok) return true;
    Log::Error("[Save]: Failed to read save '" + fileName + "': " + examined.error);
    Hold(fileName);
    return false;
}

bool DefaultSaveWrapper::Recover(const std::string& fileName, const fs::path& temp, const fs::path& target,
                                 const std::string& what)
{
    // A first write cut short leaves a torn ".tmp" file: only a complete save is put in place, and
    // the next write replaces anything else.
    std::string text;
    auto read = AtomicFile::Read(temp, text, *fileSystem);
    std::string problem = read.error;
    if (read.ok)
    {
        if (!IsSave(text))
        {
            Log::Warning("[Save]: Ignored '" + temp.filename().string() + "': it is not a complete save.");
            // The name is not held here, so the next SaveRaw may write it.
            return false;
        }
        // Both callers come here only after finding no target, so the rename is not meant to
        // replace an existing save.
        int error = fileSystem->Rename(temp, target);
        if (!error) return true;
        problem = Reason(error);
    }
    // The ".tmp" file may be the newest version: the next write must not replace it.
    Log::Warning("[Save]: Could not recover " + what + "'" + fileName + "' from .tmp: " + problem);
    Hold(fileName);
    return false;
}

std::shared_ptr<SaveFile> DefaultSaveWrapper::Load(const std::string& fileName)
{
    if (persistentDataPath.empty())
    {
        Log::Error("[Save]: Failed to read save '" + fileName +
                   "': the save folder is not set (Init not called)");
        return EmptyFile();
    }
    const fs::path current = JsonPath(fileName);
    const fs::path temp = AtomicFile::TempPath(current);

    bool hasCurrent = false;
    bool hasTemp = false;
    // No other file stands in for a current one whose presence is unknown, as an older save could
    // then pass for the latest.
    if (!Probe(fileName, current, hasCurrent)) return EmptyFile();
    // A first write cut short between its two steps leaves only its ".tmp" file.
    if (!hasCurrent && Probe(fileName, temp, hasTemp) && hasTemp)
        hasCurrent = Recover(fileName, temp, current, "");

    if (!hasCurrent)
    {
        // The hold may come from the ".tmp" check just above or from an earlier call. Migrating
        // now could return older data than the ".tmp" file has, and SaveRaw would refuse to store
        // it anyway.
        if (IsHeld(fileName)) return EmptyFile();
        if (auto migrated = MigrateLegacy(fileName)) return migrated;
        return EmptyFile();
    }

    std::string text;
    if (auto read = AtomicFile::Read(current, text, *fileSystem); !read.ok)
    {
        // Not a sign of a bad save: the file stays as it is for a later run to read.
        Log::Error("[Save]: Failed to read save '" + fileName + "': " + read.error);
        Hold(fileName);
        return EmptyFile();
    }
    try
    {
        if (auto file = ParseSaveFile(text))
        {
            file->Init();
            return file;
        }
    }
    catch (const std::exception& error)
    {
        Log::Error("[Save]: Failed to read save '" + fileName + "': " + error.what());
        // The text already read goes along, so that a copy can be written without reading the file
        // again.
        MoveAside(fileName, current, text);
    }
    // Also reached by the literal null, which throws nothing: the name is then neither held nor
    // moved aside.
    return EmptyFile();
}

// Repeats the lookup of Load on the earlier names. A nullptr means that there is nothing to use,
// and Load then returns an empty file.
std::shared_ptr<SaveFile> DefaultSaveWrapper::MigrateLegacy(const std::string& fileName)
{
    const fs::path legacy = LegacyJsonPath(fileName);
    const fs::path legacyTemp = AtomicFile::TempPath(legacy);
    bool hasLegacy = false;
    bool hasLegacyTemp = false;
    if (!Probe(fileName, legacy, hasLegacy)) return nullptr;
    if (!hasLegacy && Probe(fileName, legacyTemp, hasLegacyTemp) && hasLegacyTemp)
        hasLegacy = Recover(fileName, legacyTemp, legacy, "legacy ");
    if (!hasLegacy) return nullptr;

    std::string text;
    if (auto read = AtomicFile::Read(legacy, text, *fileSystem); !read.ok)
    {
        Log::Error("[Save]: Failed to read legacy save '" + fileName + "': " + read.error);
        // Held even though writes go to the ".save" name: once that file exists, Load no longer
        // looks for the legacy one, and its data would be passed over in later runs.
        Hold(fileName);
        return nullptr;
    }
    std::shared_ptr<SaveFile> file;
    try
    {
        file = ParseSaveFile(text);
    }
    catch (const std::exception& error)
    {
        // The legacy file stays where it is, untouched.
        Log::Error("[Save]: Failed to read legacy save '" + fileName + "': " + error.what());
        // Without a hold, a later write is allowed; it goes to the ".save" file and does not touch
        // this one.
        return nullptr;
    }
    if (!file) return nullptr;

    file->Init();
    // The earlier file goes only once its content is safely on disk under the current naming.
    if (SaveRaw(fileName, SaveJson::ToJson(*file)))
        if (int error = fileSystem->Remove(legacy))
            Log::Warning("[Save]: Could not remove migrated legacy save '" + fileName +
                         "': " + Reason(error));
    // Returned even when the write or the removal failed. After a failed write the legacy file is
    // still there to migrate from; after a failed removal Load finds the ".save" file first.
    return file;
}

void DefaultSaveWrapper::MoveAside(const std::string& fileName, const fs::path& path, const std::string& text)
{
    fs::path movedTo;
    // A successful rename frees the current name for the next write.
    auto moved = AtomicFile::MoveAside(path, movedTo, *fileSystem);
    if (!moved.ok)
    {
        // Renaming failed; a copy still keeps the text from being replaced by the next write.
        movedTo = AtomicFile::FreeAsidePath(path, *fileSystem);
        if (auto copied = AtomicFile::Write(movedTo, text, *fileSystem); !copied.ok)
        {
            Log::Error("[Save]: Could not keep the unreadable save '" + fileName + "': " + moved.error);
            // With neither a rename nor a copy, the file on disk is all there is, so the hold
            // keeps SaveRaw away from it.
            Hold(fileName);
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
    // Load hands out an empty file for a name it could not read; writing that would replace the
    // data still on disk.
    if (IsHeld(fileName))
    {
        Log::Error("[Save]: Failed to write save '" + fileName +
                   "': the file on disk could not be read in this run and is kept as it is");
        return false;
    }
    auto written = AtomicFile::Write(JsonPath(fileName), json, *fileSystem);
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
    // Covers the four names Load can pick up: one left behind would be recovered or migrated and
    // bring the deleted save back. Files moved aside are not touched.
    for (const fs::path& path :
         {current, AtomicFile::TempPath(current), legacy, AtomicFile::TempPath(legacy)})
    {
        bool exists = false;
        // Skips only a path known to be missing; when the check itself fails, the removal is still
        // tried.
        if (AtomicFile::Exists(path, exists, *fileSystem).ok && !exists) continue;
        if (int error = fileSystem->Remove(path))
            Log::Warning("[Save]: Could not delete '" + path.filename().string() + "': " + Reason(error));
    }
    // What was kept is gone by the player's own wish: a new file may be written.
    std::lock_guard lock(heldMutex);
    heldFiles.erase(fileName);
}

std::string DefaultSaveWrapper::KeepUnreadable(const std::string& fileName, const std::string& text)
{
    // A free name is picked so that files kept earlier stay as they are.
    const fs::path aside = AtomicFile::FreeAsidePath(JsonPath(fileName), *fileSystem);
    auto written = AtomicFile::Write(aside, text, *fileSystem);
    if (!written.ok)
    {
        Log::Error("[Save]: Could not keep unreadable data of '" + fileName + "': " + written.error);
        return {};
    }
    return aside.filename().string();
}

} // namespace Orchardine
