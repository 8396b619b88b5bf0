/*
 * Keeps two name tables that share inodes: `live` answers calls as the running system would,
 * `durable` holds the names that survive a cut. OpenWrite, Rename and Remove change `live` at once
 * and queue the change in `pending`; SyncFolder replays the queue into `durable`, while Sync works
 * on the inode's bytes alone. Enter decides for the file calls whether the power is off, a planned
 * failure is due or the call may run. A test places files, arms a cut or a failure, runs its code
 * and calls Restore, after which both tables agree again.
 */
#include "PowerCutFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Orchardine::SaveTests
{

void PowerCutFileSystem::PutDurable(const std::filesystem::path& path, const std::string& text)
{
    std::lock_guard lock(mutex);
    // One inode with equal texts goes into both tables, so a cut cannot harm the file until
    // something writes to it or changes its name.
    auto inode = std::make_shared<Inode>(Inode{text, text});
    live[path] = inode;
    durable[path] = inode;
    folders.insert(path.parent_path());
}

std::optional<std::string> PowerCutFileSystem::Contents(const std::filesystem::path& path) const
{
    std::lock_guard lock(mutex);
    auto found = live.find(path);
    if (found == live.end()) return std::nullopt;
    return found->second->bytes;
}

std::vector<std::string> PowerCutFileSystem::Names() const
{
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const auto& [path, inode] : live)
        names.push_back(path.filename().string());
    return names;
}

void PowerCutFileSystem::Fail(Call call, int error, int times)
{
    std::lock_guard lock(mutex);
    failures[call] = {error, times};
}

void PowerCutFileSystem::Heal()
{
    std::lock_guard lock(mutex);
    failures.clear();
}

std::size_t PowerCutFileSystem::Steps() const
{
    std::lock_guard lock(mutex);
    return steps;
}

void PowerCutFileSystem::CutAfter(std::size_t count)
{
    std::lock_guard lock(mutex);
    // The limit counts from the steps already run: after 4 steps, CutAfter(2) sets it to 6.
    // CutAfter(0) turns the power off at once.
    cutAt = steps + count;
}

std::size_t PowerCutFileSystem::PendingNameChanges() const
{
    std::lock_guard lock(mutex);
    return pending.size();
}

// The change carries its inode, so it can be replayed on a table that never held `from`. Erasing
// first also keeps the file when both names are the same.
void PowerCutFileSystem::Apply(Directory& names, const NameChange& change)
{
    if (change.from) names.erase(*change.from);
    if (change.to) names[*change.to] = change.inode;
}

void PowerCutFileSystem::Restore(const Cut& cut)
{
    std::lock_guard lock(mutex);
    Directory names = durable;
    // With three changes pending and `namesKept` 2, the first two are replayed and the third is
    // gone.
    for (std::size_t i = 0; i < std::min(cut.namesKept, pending.size()); ++i)
        Apply(names, pending[i]);
    for (auto& [path, inode] : names)
    {
        if (inode->bytes == inode->synced) continue;
        if (cut.bytes == Bytes::Lost)
            inode->bytes = inode->synced;
        else
        {
            // Torn keeps the length: 7 unsynced bytes become the first 3 followed by 4 zeros.
            const std::size_t half = inode->bytes.size() / 2;
            inode->bytes = inode->bytes.substr(0, half) + std::string(inode->bytes.size() - half, '\0');
        }
        // What survived is now what the disk holds, so a second cut cannot damage it again.
        inode->synced = inode->bytes;
    }
    live = names;
    durable = names;
    pending.clear();
    open.clear();
    cutAt.reset();
}

int PowerCutFileSystem::Enter(Call call, bool step)
{
    if (cutAt && steps >= *cutAt) return EIO; // the power is off
    // A count of 0 is used up and lets the call through; a negative one is never lowered and lasts
    // until Heal.
    if (auto failure = failures.find(call); failure != failures.end() && failure->second.second != 0)
    {
        if (failure->second.second > 0) --failure->second.second;
        return failure->second.first;
    }
    // Calls stopped above are not counted, but one that fails later, such as removing a missing
    // file, still is.
    if (step) ++steps;
    return 0;
}

int PowerCutFileSystem::OpenRead(const std::filesystem::path& path, Handle& handle)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::OpenRead, false)) return error;
    auto found = live.find(path);
    if (found == live.end()) return folders.count(path) ? EISDIR : ENOENT;
    handle = nextHandle++;
    open[handle] = {found->second, 0};
    return 0;
}

int PowerCutFileSystem::OpenWrite(const std::filesystem::path& path, bool truncate, Handle& handle)
{
    std::lock_guard lock(mutex);
    // Checked before Enter, so an open refused here neither counts as a step nor uses up a planned
    // failure.
    if (!folders.count(path.parent_path()) || folders.count(path))
        return folders.count(path) ? EISDIR : ENOENT;
    if (int error = Enter(Call::OpenWrite, true)) return error;
    // The lookup inserts a null entry for a new name, which is how a creation is told from opening
    // an existing file.
    auto& inode = live[path];
    if (!inode)
    {
        inode = std::make_shared<Inode>();
        pending.push_back({std::nullopt, path, inode});
    }
    // Only the visible bytes are cleared; the synced text stays, so a cut that loses bytes brings
    // the old content back.
    if (truncate) inode->bytes.clear();
    handle = nextHandle++;
    open[handle] = {inode, 0};
    return 0;
}

int PowerCutFileSystem::Read(Handle handle, char* buffer, std::size_t size, std::size_t& got)
{
    std::lock_guard lock(mutex);
    got = 0;
    if (int error = Enter(Call::Read, false)) return error;
    auto found = open.find(handle);
    if (found == open.end()) return EBADF;
    const std::string& bytes = found->second.inode->bytes;
    // With 10 bytes, position 8 and size 4, `got` is 2. At the end it is 0 with no error, which
    // marks the end of the file.
    got = std::min(size, bytes.size() - std::min(bytes.size(), found->second.position));
    std::memcpy(buffer, bytes.data() + found->second.position, got);
    found->second.position += got;
    return 0;
}

int PowerCutFileSystem::Write(Handle handle, const char* data, std::size_t size, std::size_t& written)
{
    std::lock_guard lock(mutex);
    written = 0;
    if (int error = Enter(Call::Write, true)) return error;
    auto found = open.find(handle);
    if (found == open.end()) return EBADF;
    std::string& bytes = found->second.inode->bytes;
    std::size_t at = found->second.position;
    // Writing overwrites in place and grows the file only when needed: "abc" at position 0 over
    // "12345" leaves "abc45".
    if (bytes.size() < at + size) bytes.resize(at + size);
    bytes.replace(at, size, data, size);
    found->second.position += size;
    written = size;
    return 0;
}

int PowerCutFileSystem::Sync(Handle handle)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::Sync, true)) return error;
    auto found = open.find(handle);
    if (found == open.end()) return EBADF;
    // The name is not made durable here: a new file can still vanish in a cut until its folder is
    // synced.
    found->second.inode->synced = found->second.inode->bytes;
    return 0;
}

int PowerCutFileSystem::Close(Handle handle)
{
    std::lock_guard lock(mutex);
    // Like close(2), the handle is gone whatever the outcome.
    bool known = open.erase(handle) > 0;
    if (int error = Enter(Call::Close, true)) return error;
    return known ? 0 : EBADF;
}

int PowerCutFileSystem::GetStatus(Handle handle, Status& status)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::GetStatus, false)) return error;
    auto found = open.find(handle);
    if (found == open.end()) return EBADF;
    status = {FileType::Regular, found->second.inode->bytes.size()};
    return 0;
}

int PowerCutFileSystem::GetStatus(const std::filesystem::path& path, Status& status)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::GetStatus, false)) return error;
    if (auto found = live.find(path); found != live.end())
    {
        status = {FileType::Regular, found->second->bytes.size()};
        return 0;
    }
    if (!folders.count(path)) return ENOENT;
    status = {FileType::Folder, 0};
    return 0;
}

int PowerCutFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::Rename, true)) return error;
    auto found = live.find(from);
    if (found == live.end()) return ENOENT;
    // Both halves travel as one change, so a cut keeps the whole rename or none of it. A file
    // replaced at `to` stays in `durable` until the folder is synced.
    NameChange change{from, to, found->second};
    Apply(live, change);
    pending.push_back(change);
    return 0;
}

int PowerCutFileSystem::Remove(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::Remove, true)) return error;
    if (!live.count(path)) return ENOENT;
    NameChange change{path, std::nullopt, nullptr};
    Apply(live, change);
    pending.push_back(change);
    return 0;
}

int PowerCutFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    std::lock_guard lock(mutex);
    if (int error = Enter(Call::SyncFolder, true)) return error;
    auto inFolder = [&](const std::optional<std::filesystem::path>& path)
    { return path && path->parent_path() == folder; };
    std::vector<NameChange> rest;
    // Changes are applied in the order they were made, and those of other folders keep their order
    // for a later sync. A rename between two folders becomes durable when either is synced.
    for (const NameChange& change : pending)
        if (inFolder(change.from) || inFolder(change.to))
            Apply(durable, change);
        else
            rest.push_back(change);
    pending = std::move(rest);
    return 0;
}

int PowerCutFileSystem::CreateFolders(const std::filesystem::path& folder)
{
    std::lock_guard lock(mutex);
    // Adds the folder and each parent below the root: "/a/b" adds "/a/b" and "/a". Folders are
    // durable at once, and neither a cut nor a planned failure stops this call.
    for (std::filesystem::path path = folder; !path.empty() && path != path.root_path();
         path = path.parent_path())
        folders.insert(path);
    return 0;
}

} // namespace Orchardine::SaveTests
