/*
 * Picks the folder for saved data: an override set at run time, else the XDG rule applied to the
 * environment. Get() looks at the override first and falls back to Default(), which collects the
 * environment values and passes them to Resolve(), where the default path is built. The override
 * is shared between threads, so its readers and its writer take the same mutex.
 */
#include "platform/storage/PersistentDataPath.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Orchardine::Platform
{
namespace
{
std::mutex overrideMutex;
std::filesystem::path overrideFolder;

// The home folder from the password database, for processes started without $HOME.
std::filesystem::path HomeFromPasswd()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry yields 0 with a null result, so both are tested. pw_dir points into
    // buffer, and the returned path copies it before buffer is destroyed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}
} // namespace

std::filesystem::path PersistentDataPath::Get()
{
    {
        std::lock_guard lock(overrideMutex);
        if (!overrideFolder.empty()) return overrideFolder;
    }
    return Default();
}

void PersistentDataPath::SetOverride(std::filesystem::path folder)
{
    std::lock_guard lock(overrideMutex);
    overrideFolder = std::move(folder);
}

bool PersistentDataPath::HasOverride()
{
    std::lock_guard lock(overrideMutex);
    return !overrideFolder.empty();
}

std::filesystem::path PersistentDataPath::Default()
{
    const char* home = std::getenv("HOME");
    // Declared outside the if because home may point into it until Resolve() returns.
    std::string passwdHome;
    if (!home || !*home)
    {
        passwdHome = HomeFromPasswd().string();
        home = passwdHome.c_str();
    }
    return Resolve(std::getenv("XDG_DATA_HOME"), home);
}

std::filesystem::path PersistentDataPath::Resolve(const char* xdgDataHome, const char* home)
{
    // The XDG rules ignore a relative data home.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / APPLICATION_FOLDER;
    // HOME=/home/player without an XDG value gives /home/player/.local/share/orchardine.
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / APPLICATION_FOLDER;
    return std::filesystem::current_path() / APPLICATION_FOLDER;
}

} // namespace Orchardine::Platform
