#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Orchardine::Platform
{

// An exclusive hold on a data folder for the life of this object, so that a second copy of the
// game cannot write the same files: a lock on the file FILE_NAME in the folder, which the system
// releases also when the process dies. The file holds the holder's process id.
class DataFolderLock
{
public:
    static constexpr const char* FILE_NAME = "orchardine.lock";

    // Creates the folder when missing and takes the lock without waiting; none when another
    // process holds it or the folder cannot be used, with the reason in `error`.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int handle) : handle(handle) {}
    int handle;
};

} // namespace Orchardine::Platform
