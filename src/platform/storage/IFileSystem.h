#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace Orchardine::Platform
{

// The file-system calls that save files and preferences are read and written through: the POSIX
// calls in the game (PosixFileSystem), a simulated disk in tests. Each call returns 0 or the
// error number (an errno value) of its failure. The calls are those of POSIX and mean the same:
// nothing is durable until Sync (a file's bytes) or SyncFolder (a folder's names) has returned.
class IFileSystem
{
public:
    using Handle = int;

    enum class FileType
    {
        Regular,
        Folder,
        Other // a FIFO, a device, a socket
    };

    struct Status
    {
        FileType type = FileType::Regular;
        std::uint64_t size = 0;
    };

    virtual ~IFileSystem() = default;

    // Opens a file for reading without ever blocking (a FIFO opens at once).
    virtual int OpenRead(const std::filesystem::path& path, Handle& handle) = 0;
    // Opens a file for writing from its start, creating it when missing; its old bytes are dropped
    // only with `truncate`.
    virtual int OpenWrite(const std::filesystem::path& path, bool truncate, Handle& handle) = 0;
    // Reads up to `size` bytes at the file's position; `got` is 0 at its end.
    virtual int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) = 0;
    // Writes up to `size` bytes at the file's position; `written` may be less than `size`.
    virtual int Write(Handle handle, const char* data, std::size_t size, std::size_t& written) = 0;
    // Makes the file's bytes durable.
    virtual int Sync(Handle handle) = 0;
    virtual int Close(Handle handle) = 0;
    virtual int GetStatus(Handle handle, Status& status) = 0;
    // The status of what `path` names, following links; ENOENT when nothing is there.
    virtual int GetStatus(const std::filesystem::path& path, Status& status) = 0;
    // Puts `from` in the place of `to` in one step, replacing what was there.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Remove(const std::filesystem::path& path) = 0;
    // Makes the folder's names (files created, renamed or removed in it) durable.
    virtual int SyncFolder(const std::filesystem::path& folder) = 0;
    // Creates the folder and its missing parents; 0 when it exists already.
    virtual int CreateFolders(const std::filesystem::path& folder) = 0;
};

} // namespace Orchardine::Platform
