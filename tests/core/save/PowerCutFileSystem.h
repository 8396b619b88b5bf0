#pragma once

#include "platform/storage/IFileSystem.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardine::SaveTests
{

// A disk in memory that can lose power. It keeps what the system shows (the page cache) apart from
// what the disk holds: Sync makes a file's bytes durable, SyncFolder the names in a folder
// (created, renamed, removed). After CutAfter(n) the power goes off once n more steps (calls that
// change something) have run; every later call fails with EIO. Restore() brings the power back
// with what the disk holds plus, at the cut's choice, some of what it did not: the first
// `namesKept` unsynced name changes (a journal commits them in order), and the unsynced bytes of
// every file either lost or torn (the new bytes' first half, then zeros). Calls can also be made
// to fail with a chosen error. Thread-safe.
class PowerCutFileSystem final : public Platform::IFileSystem
{
public:
    enum class Call
    {
        OpenRead,
        OpenWrite,
        Read,
        Write,
        Sync,
        Close,
        GetStatus,
        Rename,
        Remove,
        SyncFolder
    };
    enum class Bytes
    {
        Lost,
        Torn
    };
    struct Cut
    {
        std::size_t namesKept = 0;
        Bytes bytes = Bytes::Lost;
    };

    // A file whose bytes and name are on the disk already.
    void PutDurable(const std::filesystem::path& path, const std::string& text);
    // The file's bytes as the system shows them; none when there is no such file.
    std::optional<std::string> Contents(const std::filesystem::path& path) const;
    // Every file name the system shows.
    std::vector<std::string> Names() const;

    // The next `times` calls of `call` fail with `error` (every one with times < 0).
    void Fail(Call call, int error, int times = 1);
    void Heal();

    // Steps run so far.
    std::size_t Steps() const;
    void CutAfter(std::size_t steps);
    // Name changes not yet on the disk.
    std::size_t PendingNameChanges() const;
    void Restore(const Cut& cut);

    int OpenRead(const std::filesystem::path& path, Handle& handle) override;
    int OpenWrite(const std::filesystem::path& path, bool truncate, Handle& handle) override;
    int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override;
    int Write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
    int Sync(Handle handle) override;
    int Close(Handle handle) override;
    int GetStatus(Handle handle, Status& status) override;
    int GetStatus(const std::filesystem::path& path, Status& status) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Remove(const std::filesystem::path& path) override;
    int SyncFolder(const std::filesystem::path& folder) override;
    int CreateFolders(const std::filesystem::path& folder) override;

private:
    struct Inode
    {
        std::string bytes;  // as the system shows them
        std::string synced; // as the disk holds them
    };
    using Directory = std::map<std::filesystem::path, std::shared_ptr<Inode>>;
    // One unsynced change of a name: `from` removed (when set), `to` made to name `inode` (when set).
    struct NameChange
    {
        std::optional<std::filesystem::path> from;
        std::optional<std::filesystem::path> to;
        std::shared_ptr<Inode> inode;
    };
    struct OpenFile
    {
        std::shared_ptr<Inode> inode;
        std::size_t position = 0;
    };

    // The error the call must fail with now, if any; counts a step for calls that change things.
    int Enter(Call call, bool step);
    static void Apply(Directory& names, const NameChange& change);

    mutable std::mutex mutex;
    Directory live;
    Directory durable;
    std::vector<NameChange> pending;
    std::set<std::filesystem::path> folders;
    std::map<Handle, OpenFile> open;
    Handle nextHandle = 3;
    std::map<Call, std::pair<int, int>> failures; // call -> (error, times left)
    std::size_t steps = 0;
    std::optional<std::size_t> cutAt;
};

} // namespace Orchardine::SaveTests
