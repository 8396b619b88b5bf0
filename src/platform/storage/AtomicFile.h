#pragma once

#include "platform/storage/PosixFileSystem.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Orchardine::Platform
{

// Whole-file reads and crash-safe whole-file writes, through a file system (the real one unless
// another is given).
class AtomicFile
{
public:
    // Files larger than this are not read (a link to an endless device must not fill the memory).
    static constexpr std::uint64_t MAX_READ_SIZE = 16 * 1024 * 1024;

    struct Result
    {
        bool ok = true;
        std::string error; // what failed, with the path and the system's reason
    };

    // Writes `text` to `path` + ".tmp" (created or truncated), flushes it to the disk, then puts it
    // in place of `path` in one step and flushes the folder. A power cut at any moment leaves
    // either the old or the new file at `path`, never a torn one, and once Write returned ok the
    // new one. On failure `path` is left as it was (a failed folder flush leaves the new file in
    // place, but not yet durable) and the ".tmp" file is removed.
    static Result Write(const std::filesystem::path& path, std::string_view text,
                        IFileSystem& fileSystem = PosixFileSystem::Instance());
    // The ".tmp" path Write uses for `path`.
    static std::filesystem::path TempPath(const std::filesystem::path& path);

    // Reads a whole regular file of at most `maxSize` bytes; anything else (a folder, a FIFO, a
    // device, a larger file) is refused without waiting or reading it.
    static Result Read(const std::filesystem::path& path, std::string& text,
                       IFileSystem& fileSystem = PosixFileSystem::Instance(),
                       std::uint64_t maxSize = MAX_READ_SIZE);

    // Whether anything is at `path`; fails when that cannot be told (an error other than a missing
    // entry).
    static Result Exists(const std::filesystem::path& path, bool& exists,
                         IFileSystem& fileSystem = PosixFileSystem::Instance());

    // Renames `path` to the first free name of `path` + ".corrupt", ".corrupt.1", ".corrupt.2", ...,
    // so that earlier copies are kept. Returns the new path in `movedTo`.
    static Result MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo,
                            IFileSystem& fileSystem = PosixFileSystem::Instance());
    // The first of those names that is free.
    static std::filesystem::path FreeAsidePath(const std::filesystem::path& path,
                                               IFileSystem& fileSystem = PosixFileSystem::Instance());
};

} // namespace Orchardine::Platform
