#pragma once

#include "core/save/ISaveObject.h"
#include "core/save/SaveAccess.h"
#include "core/save/SaveField.h"
#include "core/save/SaveJson.h"
#include "core/save/SaveTypeName.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardine
{

// One keyed slot of a save file: the key, the save object's JSON text as last flushed or as read,
// and the live object once a module asked for it ("restored"). A slot never restored in this run
// keeps its text untouched.
class SaveFileContainer
{
public:
    // A slot read from a file: not restored, its text as read.
    SaveFileContainer() = default;
    // A slot for a new key, holding a live object from the start.
    template <class T> SaveFileContainer(std::string key, std::shared_ptr<T> saveObject) : key(std::move(key))
    {
        Restore(std::move(saveObject));
    }

    const std::string& Key() const { return key; }
    bool Restored() const { return restored; }
    const std::shared_ptr<ISaveObject>& SaveObject() const { return saveObject; }
    // The JSON text; none when the file held null.
    const std::optional<std::string>& Json() const { return json; }
    // The full type name of the live object; empty while not restored.
    const std::string& TypeName() const { return typeName; }

    // Makes `object` the live object of the slot.
    template <class T> void Restore(std::shared_ptr<T> object)
    {
        static_assert(std::is_base_of_v<ISaveObject, T>, "a save object implements ISaveObject");
        saveObject = std::move(object);
        serialize = [](const ISaveObject& live) { return SaveJson::ToJson(static_cast<const T&>(live)); };
        typeName = SaveTypeNameOf<T>();
        restored = true;
    }

    // Calls OnBeforeSave on the live object and takes its JSON text; nothing when not restored.
    void Refresh();

private:
    friend struct SaveAccess;

    std::string key;
    std::optional<std::string> json;
    bool restored = false;
    std::shared_ptr<ISaveObject> saveObject;
    std::string (*serialize)(const ISaveObject&) = nullptr;
    std::string typeName;

public:
    static constexpr auto Fields = SaveFieldList<SaveFileContainer>(Field("key", &SaveFileContainer::key),
                                                                    Field("json", &SaveFileContainer::json));
};

} // namespace Orchardine
