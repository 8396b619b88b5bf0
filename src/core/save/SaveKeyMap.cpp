/*
 * Keeps one process-wide table from types to save keys. Each entry point takes the same mutex, and
 * a lookup copies the key out, so no reference into the table outlives the lock.
 */
#include "core/save/SaveKeyMap.h"

#include <mutex>
#include <unordered_map>

namespace Orchardine
{
namespace
{
std::mutex& MapMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Built on the first call, so a registration made during static initialisation finds it ready.
std::unordered_map<std::type_index, std::string>& Map()
{
    static std::unordered_map<std::type_index, std::string> map;
    return map;
}
} // namespace

void SaveKeyMap::Register(std::type_index type, std::string key)
{
    std::lock_guard lock(MapMutex());
    Map().insert_or_assign(type, std::move(key));
}

bool SaveKeyMap::TryGet(std::type_index type, std::string& key)
{
    std::lock_guard lock(MapMutex());
    auto it = Map().find(type);
    if (it == Map().end()) return false;
    key = it->second;
    return true;
}

void SaveKeyMap::Remove(std::type_index type)
{
    std::lock_guard lock(MapMutex());
    Map().erase(type);
}

} // namespace Orchardine
