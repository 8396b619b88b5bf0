/*
 * Declares the IFileSystem implementation that works on the real disk; callers hold it through the
 * interface, and PreferenceStore takes its instance as the default.
 */
#pragma once

#include "platform/storage/IFileSystem.h"

namespace Orchardine::Platform
{

// The real file system, through the POSIX calls. Stateless and thread-safe.
class PosixFileSystem final : public IFileSystem
{
public:
    // The one instance the game uses.
    static PosixFileSystem& Instance();

    // On success the caller owns handle and must pass it to Close().
    int OpenRead(const std::filesystem::path& path, Handle& handle) override;
    int OpenWrite(const std::filesystem::path& path, bool truncate, Handle& handle) override;
    // A return of 0 does not mean that all of size was transferred: got and written tell how much
    // was.
    int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override;
    int Write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
    int Sync(Handle handle) override;
    int Close(Handle handle) override;
    // This overload describes the file already open, even if its path has since been renamed; the
    // next one looks the path up anew.
    int GetStatus(Handle handle, Status& status) override;
    int GetStatus(const std::filesystem::path& path, Status& status) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Remove(const std::filesystem::path& path) override;
    int SyncFolder(const std::filesystem::path& folder) override;
    int CreateFolders(const std::filesystem::path& folder) override;
};

} // namespace Orchardine::Platform
