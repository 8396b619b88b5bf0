#pragma once

#include "core/save/SaveTypeName.h"

#include <string>
#include <typeindex>

namespace Orchardine
{

// The keys under which save types are stored when a module asks without naming a key.
//
// A type's key is, in this order: its SaveKeyMap entry; else its `SaveKey` constant, when the
// type declares one (`static constexpr const char* SaveKey = "settings";`); else its full type
// name (SaveTypeName.h). GeneratedSaveKeyRegistration fills the map with the full names of the
// declared save types at start-up.
class SaveKeyMap
{
public:
    // Adds the entry, or replaces the type's earlier one.
    static void Register(std::type_index type, std::string key);
    template <class T> static void Register(std::string key) { Register(typeid(T), std::move(key)); }
    static bool TryGet(std::type_index type, std::string& key);
    static void Remove(std::type_index type);

    template <class T> static std::string KeyOf()
    {
        std::string key;
        if (TryGet(typeid(T), key)) return key;
        if constexpr (requires { T::SaveKey; })
            return T::SaveKey;
        else
            return SaveTypeNameOf<T>();
    }
};

} // namespace Orchardine
