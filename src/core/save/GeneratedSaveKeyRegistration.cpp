#include "core/save/GeneratedSaveKeyRegistration.h"

#include "core/save/SaveKeyMap.h"

#include <algorithm>
#include <mutex>

namespace Orchardine
{
namespace
{
struct Table
{
    std::mutex mutex;
    std::vector<std::pair<std::type_index, std::string>> entries;
    bool registered = false;
};

// Built on first use: entries are declared during static initialisation, in any order.
Table& TheTable()
{
    static Table table;
    return table;
}
} // namespace

GeneratedSaveKeyRegistration::Entry::Entry(std::type_index type, const char* fullName)
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    // Every file that includes a save type's header declares it again; keep the first.
    bool known = std::any_of(table.entries.begin(), table.entries.end(),
                             [&](const auto& entry) { return entry.first == type; });
    if (known) return;
    table.entries.emplace_back(type, fullName);
    if (table.registered) SaveKeyMap::Register(type, fullName);
}

void GeneratedSaveKeyRegistration::Register()
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    if (table.registered) return;
    table.registered = true;
    for (const auto& [type, name] : table.entries)
        SaveKeyMap::Register(type, name);
}

bool GeneratedSaveKeyRegistration::IsRegistered()
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return table.registered;
}

std::vector<std::pair<std::type_index, std::string>> GeneratedSaveKeyRegistration::Entries()
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return table.entries;
}

} // namespace Orchardine
