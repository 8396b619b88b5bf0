/*
 * Carries out file operations with POSIX calls and reports each outcome as 0 or an error number,
 * with results passed back through reference parameters. Opening, reading, writing and syncing go
 * through Retrying(), so a signal does not surface as a failure. A durable replacement ends with
 * SyncFolder() after Rename(), because the new name is an entry of the folder and not of the file.
 */
#include "platform/storage/PosixFileSystem.h"

#include "platform/storage/PersistentFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orchardine::Platform
{
namespace
{
// Runs `call` again while a signal interrupts it; 0 or the error number.
template <class Call> int Retrying(Call call)
{
    // A negative result is what counts as failure, so the lambdas return the raw result of the
    // system call while also storing it for their caller.
    while (call() < 0)
        if (errno != EINTR) return errno;
    return 0;
}

int Open(const std::filesystem::path& path, int flags, IFileSystem::Handle& handle)
{
    // O_CLOEXEC keeps the descriptor out of programs started by exec. On failure handle holds -1.
    return Retrying([&] { return handle = ::open(path.c_str(), flags | O_CLOEXEC, 0644); });
}

void Describe(const struct stat& info, IFileSystem::Status& status)
{
    status.type = S_ISREG(info.st_mode)   ? IFileSystem::FileType::Regular
                  : S_ISDIR(info.st_mode) ? IFileSystem::FileType::Folder
                                          : IFileSystem::FileType::Other;
    status.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}
} // namespace

PosixFileSystem& PosixFileSystem::Instance()
{
    static PosixFileSystem instance;
    return instance;
}

int PosixFileSystem::OpenRead(const std::filesystem::path& path, Handle& handle)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    return Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, handle);
}

int PosixFileSystem::OpenWrite(const std::filesystem::path& path, bool truncate, Handle& handle)
{
    // Without truncate an existing file keeps its bytes, and writing starts over them at offset 0.
    return Open(path, O_WRONLY | O_CREAT | (truncate ? O_TRUNC : 0), handle);
}

int PosixFileSystem::Read(Handle handle, char* buffer, std::size_t size, std::size_t& got)
{
    ssize_t count = 0;
    int error = Retrying([&] { return count = ::read(handle, buffer, size); });
    // Zero bytes without an error means end of file when size is not zero; got may also be less
    // than size before the end.
    got = error ? 0 : static_cast<std::size_t>(count);
    return error;
}

int PosixFileSystem::Write(Handle handle, const char* data, std::size_t size, std::size_t& written)
{
    ssize_t count = 0;
    int error = Retrying([&] { return count = ::write(handle, data, size); });
    // May be less than size without an error; the caller has to write the rest.
    written = error ? 0 : static_cast<std::size_t>(count);
    return error;
}

int PosixFileSystem::Sync(Handle handle)
{
    return Retrying([&] { return ::fsync(handle); });
}

int PosixFileSystem::Close(Handle handle)
{
    // Linux frees the descriptor even when close fails, so it is never called twice.
    return ::close(handle) == 0 || errno == EINTR ? 0 : errno;
}

int PosixFileSystem::GetStatus(Handle handle, Status& status)
{
    struct stat info
    {
    };
    if (::fstat(handle, &info) != 0) return errno;
    Describe(info, status);
    return 0;
}

int PosixFileSystem::GetStatus(const std::filesystem::path& path, Status& status)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so the status is that of the target.
    if (::stat(path.c_str(), &info) != 0) return errno;
    Describe(info, status);
    return 0;
}

int PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::Remove(const std::filesystem::path& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    // After a rename: in a browser the folder is stored back to IndexedDB as well.
    PersistentFolder::Flush();
    Handle handle = -1;
    // An empty folder is what parent_path() gives for a bare file name, so it stands for the
    // working folder.
    if (int error = Open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY, handle)) return error;
    int error = Sync(handle);
    ::close(handle);
    return error;
}

int PosixFileSystem::CreateFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error_code overload reports failure without throwing, and folders that already exist are
    // no error.
    std::filesystem::create_directories(folder, error);
    return error.value();
}

} // namespace Orchardine::Platform
