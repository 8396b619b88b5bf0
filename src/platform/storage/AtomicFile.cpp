/*
 * Reads, replaces and sets aside whole files with POSIX calls. Write prepares the new bytes in a
 * neighbouring temporary file and renames it over the target only after flushing and closing
 * succeed, so an earlier failure never touches the old file. MoveAside asks FreeAsidePath for an
 * unused name and renames to it. Errors come back as a Result built from errno, which has to be
 * saved before any cleanup call can change it.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/storage/PersistentFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orchardine::Platform
{
namespace
{
AtomicFile::Result Failure(std::string_view what, const std::filesystem::path& path, int error)
{
    return {false, std::string(what) + " '" + path.string() + "': " + std::strerror(error)};
}

// A signal can interrupt open before it finishes; that is no real failure, so the call is
// repeated. `mode` matters only when the flags create a file.
int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Flushes a folder's entries, so that a rename inside it survives a power cut (and, in a browser,
// the page going away).
void SyncFolder(const std::filesystem::path& folder)
{
    PersistentFolder::Flush();
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& path)
{
    std::filesystem::path temp = path;
    // Appends to the name, so "a.sav" gives "a.sav.tmp" in the same folder; rename cannot move a
    // file to another file system.
    temp += ".tmp";
    return temp;
}

AtomicFile::Result AtomicFile::Write(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path temp = TempPath(path);
    int fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("Cannot create", temp, errno);

    auto fail = [&](std::string_view what)
    {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(what, temp, error);
    };
    const char* data = text.data();
    size_t left = text.size();
    // One write may take only part of the data: if 4096 of 10000 bytes are accepted, the next
    // round offers the other 5904. Empty text skips the loop and leaves an empty file.
    while (left > 0)
    {
        ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR) continue;
            return fail("Cannot write");
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Must precede the rename, or a power cut could leave the new name pointing at bytes that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("Cannot flush");
    // Does not use `fail`, which would close the descriptor a second time; its number might by
    // then belong to another file.
    if (::close(fd) != 0)
    {
        int error = errno;
        ::unlink(temp.c_str());
        return Failure("Cannot close", temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        int error = errno;
        ::unlink(temp.c_str());
        return Failure("Cannot replace", path, error);
    }
    SyncFolder(path.parent_path());
    return {};
}

AtomicFile::Result AtomicFile::Read(const std::filesystem::path& path, std::string& text)
{
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure("Cannot open", path, errno);
    // Cleared only once the file is open, so a failed open leaves the caller's text alone; a later
    // read error can leave part of the file in it.
    text.clear();
    struct stat info
    {
    };
    // The size only saves reallocations. The loop below reads until the end, so a file that
    // reports 0 or grows meanwhile is still read.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true)
    {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return Failure("Cannot read", path, error);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return {};
}

std::filesystem::path AtomicFile::FreeAsidePath(const std::filesystem::path& path)
{
    std::filesystem::path candidate = path;
    candidate += ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n)
    {
        // Rebuilt from `path` each round, so that suffixes do not pile up.
        candidate = path;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

AtomicFile::Result AtomicFile::MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo)
{
    // Set before the rename, so `movedTo` holds the intended name even when the move fails.
    movedTo = FreeAsidePath(path);
    if (::rename(path.c_str(), movedTo.c_str()) != 0) return Failure("Cannot move aside", path, errno);
    SyncFolder(path.parent_path());
    return {};
}

} // namespace Orchardine::Platform
