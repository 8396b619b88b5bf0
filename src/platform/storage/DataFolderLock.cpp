/*
 * Guards a data folder with a non-blocking flock on a file inside it. Acquire creates the folder,
 * opens the file and takes the lock, then writes its process id there for a rival to read; the
 * returned object owns the descriptor, and closing that ends the hold.
 */
#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Orchardine::Platform
{

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error)
{
    std::error_code created;
    std::filesystem::create_directories(folder, created);
    if (created)
    {
        error = "cannot use the data folder '" + folder.string() + "': " + created.message();
        return nullptr;
    }
    const std::filesystem::path path = folder / FILE_NAME;
    // Opened without O_TRUNC, since the file may still carry the id of the current holder.
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and with it the
    // lock.
    int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (handle < 0)
    {
        error = "cannot lock the data folder '" + folder.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved first, because pread and close may change errno.
        int reason = errno;
        char holder[32] = {};
        ssize_t got = ::pread(handle, holder, sizeof holder - 1, 0);
        ::close(handle);
        if (reason == EWOULDBLOCK)
        {
            std::string pid(holder, got > 0 ? static_cast<size_t>(got) : 0);
            // Anything but digits is dropped, and the message then names no process.
            if (pid.find_first_not_of("0123456789") != std::string::npos) pid.clear();
            error = "the data folder '" + folder.string() + "' is in use by another copy of the game" +
                    (pid.empty() ? std::string() : " (process " + pid + ")");
        }
        else
            error = "cannot lock the data folder '" + folder.string() + "': " + std::strerror(reason);
        return nullptr;
    }
    // The id only serves the message a second copy prints; the lock holds without it.
    const std::string pid = std::to_string(::getpid());
    // Emptied first so that no old digits remain: "42" written over "12345" would read "42345".
    if (::ftruncate(handle, 0) == 0)
    {
        [[maybe_unused]] ssize_t written = ::pwrite(handle, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(handle));
}

DataFolderLock::~DataFolderLock()
{
    ::close(handle); // releases the lock
}

} // namespace Orchardine::Platform
