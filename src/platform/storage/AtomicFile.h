#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Orchardine::Platform
{

// Whole-file reads and crash-safe whole-file writes.
class AtomicFile
{
public:
    struct Result
    {
        bool ok = true;
        std::string error; // what failed, with the path and the system's reason
    };

    // Writes `text` to `path` + ".tmp", flushes it to the disk, then puts it in place of `path` in
    // one step and flushes the folder. A crash at any moment leaves either the old or the new file
    // at `path`, never a torn one. On failure `path` is left as it was and the ".tmp" file is removed.
    static Result Write(const std::filesystem::path& path, std::string_view text);
    // The ".tmp" path Write uses for `path`.
    static std::filesystem::path TempPath(const std::filesystem::path& path);

    static Result Read(const std::filesystem::path& path, std::string& text);

    // Renames `path` to the first free name of `path` + ".corrupt", ".corrupt.1", ".corrupt.2", ...,
    // so that earlier copies are kept. Returns the new path in `movedTo`.
    static Result MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo);
    // The first of those names that does not exist yet.
    static std::filesystem::path FreeAsidePath(const std::filesystem::path& path);
};

} // namespace Orchardine::Platform
