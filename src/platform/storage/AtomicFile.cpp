#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>

namespace Orchardine::Platform
{
namespace
{
AtomicFile::Result Failure(std::string_view what, const std::filesystem::path& path, int error)
{
    return {false, std::string(what) + " '" + path.string() + "': " + std::strerror(error)};
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}
} // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& path)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

AtomicFile::Result AtomicFile::Write(const std::filesystem::path& path, std::string_view text,
                                     IFileSystem& fileSystem)
{
    const std::filesystem::path temp = TempPath(path);
    IFileSystem::Handle handle = -1;
    if (int error = fileSystem.OpenWrite(temp, true, handle)) return Failure("Cannot create", temp, error);

    auto fail = [&](std::string_view what, int error, bool open)
    {
        if (open) fileSystem.Close(handle);
        fileSystem.Remove(temp);
        return Failure(what, temp, error);
    };
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        std::size_t written = 0;
        int error = fileSystem.Write(handle, data, left, written);
        if (!error && written == 0) error = EIO;
        if (error) return fail("Cannot write", error, true);
        data += written;
        left -= written;
    }
    if (int error = fileSystem.Sync(handle)) return fail("Cannot flush", error, true);
    if (int error = fileSystem.Close(handle)) return fail("Cannot close", error, false);
    if (int error = fileSystem.Rename(temp, path))
    {
        fileSystem.Remove(temp);
        return Failure("Cannot replace", path, error);
    }
    if (int error = fileSystem.SyncFolder(FolderOf(path)))
        return Failure("Cannot flush the folder of", path, error);
    return {};
}

AtomicFile::Result AtomicFile::Read(const std::filesystem::path& path, std::string& text,
                                    IFileSystem& fileSystem, std::uint64_t maxSize)
{
    text.clear();
    IFileSystem::Handle handle = -1;
    if (int error = fileSystem.OpenRead(path, handle)) return Failure("Cannot open", path, error);
    auto fail = [&](Result result)
    {
        fileSystem.Close(handle);
        text.clear();
        return result;
    };
    IFileSystem::Status status;
    if (int error = fileSystem.GetStatus(handle, status)) return fail(Failure("Cannot examine", path, error));
    if (status.type != IFileSystem::FileType::Regular)
        return fail({false, "Cannot read '" + path.string() + "': not a regular file"});
    const std::string tooLarge =
        "Cannot read '" + path.string() + "': larger than " + std::to_string(maxSize) + " bytes";
    if (status.size > maxSize) return fail({false, tooLarge});
    text.reserve(static_cast<std::size_t>(status.size));

    char buffer[65536];
    while (true)
    {
        std::size_t got = 0;
        if (int error = fileSystem.Read(handle, buffer, sizeof buffer, got))
            return fail(Failure("Cannot read", path, error));
        if (got == 0) break;
        text.append(buffer, got);
        if (text.size() > maxSize) return fail({false, tooLarge}); // it grew while being read
    }
    fileSystem.Close(handle);
    return {};
}

AtomicFile::Result AtomicFile::Exists(const std::filesystem::path& path, bool& exists,
                                      IFileSystem& fileSystem)
{
    IFileSystem::Status status;
    int error = fileSystem.GetStatus(path, status);
    exists = error == 0;
    if (error && error != ENOENT) return Failure("Cannot examine", path, error);
    return {};
}

std::filesystem::path AtomicFile::FreeAsidePath(const std::filesystem::path& path, IFileSystem& fileSystem)
{
    std::filesystem::path candidate = path;
    candidate += ".corrupt";
    IFileSystem::Status status;
    for (int n = 1; fileSystem.GetStatus(candidate, status) == 0; ++n)
    {
        candidate = path;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

AtomicFile::Result AtomicFile::MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo,
                                         IFileSystem& fileSystem)
{
    movedTo = FreeAsidePath(path, fileSystem);
    if (int error = fileSystem.Rename(path, movedTo)) return Failure("Cannot move aside", path, error);
    fileSystem.SyncFolder(FolderOf(path));
    return {};
}

} // namespace Orchardine::Platform
