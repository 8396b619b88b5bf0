#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Orchardine::Platform
{

// Keeps the data folder from one run to the next where the file system alone does not. In a browser
// the folder lives in memory, over IndexedDB: its stored files are loaded before the game starts and
// it is copied back after every write and when the page is hidden or put away (a copy asked for
// while one runs follows it). On a disk both happen by themselves and the calls return at once.
class PersistentFolder
{
public:
    // `loaded` false and a reason when the stored files could not be read (the folder then holds
    // only what this run writes).
    using ReadyCallback = std::function<void(bool loaded, const std::string& error)>;

    // Makes `folder` persistent and calls `onReady` once the stored files are in place: at once on a
    // disk, later (from the browser's event loop) in a browser.
    static void Mount(const std::filesystem::path& folder, ReadyCallback onReady);
    // Stores what was written since the last call; the file system calls it after every atomic write.
    static void Flush();
};

} // namespace Orchardine::Platform
