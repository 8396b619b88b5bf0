#pragma once

#include "core/save/SaveFileContainer.h"
#include "core/save/SaveFileMetadata.h"
#include "core/save/SaveJson.h"
#include "core/save/SaveKeyMap.h"
#include "core/save/SaveTypeMismatchError.h"
#include "core/save/SaveTypeName.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orchardine
{

// One save file: keyed containers in insertion order plus the stamp of its last write.
// Main thread only.
class SaveFile
{
public:
    using ContainerList = std::vector<std::shared_ptr<SaveFileContainer>>;
    // Told about a container whose text cannot be read as the asked type, before a fresh object
    // takes its place; it keeps the text somewhere no write replaces.
    using UnreadableHandler = std::function<void(const SaveFileContainer& container,
                                                 const std::string& typeName, const std::string& error)>;

    SaveFile() = default;

    // Builds the working list and index from the serialised containers (a later container with a
    // repeated key wins the index; both stay in the list) and clears the dirty mark.
    void Init();
    // Copies the working list into the serialised one, lets every live object refresh its text,
    // stamps the file when `updateLastSaved` (current UTC second, count + 1) and clears the dirty mark.
    void Flush(bool updateLastSaved);

    // The object of type T under `key`, created on first use. Restoring a container whose text
    // cannot be read as T logs the error, hands the text to the unreadable handler and gives a
    // fresh T. A key holding a live object of another type throws SaveTypeMismatchError.
    template <class T> std::shared_ptr<T> GetSaveObject(const std::string& key);
    // The same under the type's key (SaveKeyMap::KeyOf).
    template <class T> std::shared_ptr<T> GetSaveObject() { return GetSaveObject<T>(SaveKeyMap::KeyOf<T>()); }

    // Removes every container with the key; marks the file dirty.
    void RemoveContainer(const std::string& key);
    // Removes every container; marks the file dirty.
    void Clear();
    void MarkAsDirty() { isDirty = true; }
    // Puts back the stamp of the newest write that reached the disk, after a later stamped write
    // failed, and marks the file dirty so that the next saving moment writes it again.
    void RevertStamp(const SaveFileMetadata& onDisk);
    // Logs "Last Saved: {0}" and a "Key: {0} | SaveObject: {1}" line per container.
    void Info() const;

    bool IsDirty() const { return isDirty; }
    std::int64_t LastSavedUnix() const { return lastSavedUnix; }
    std::int32_t SaveCount() const { return saveCount; }
    SaveFileMetadata Stamp() const { return {lastSavedUnix, saveCount}; }
    // The time of the last write; the earliest time point when the file was never written.
    std::chrono::system_clock::time_point LastSavedAt() const;
    // The working list, in insertion order.
    const ContainerList& Containers() const { return containerList; }
    // The serialised list, as last flushed or read.
    const ContainerList& FlushedContainers() const { return containers; }

    void SetUnreadableHandler(UnreadableHandler handler) { onUnreadable = std::move(handler); }

private:
    friend struct SaveAccess;

    template <class T> std::shared_ptr<T> Restore(SaveFileContainer& container);
    void ReportUnreadable(const SaveFileContainer& container, const std::string& typeName,
                          const std::string& error);
    [[noreturn]] static void ThrowMismatch(const SaveFileContainer& container, const std::string& askedType);

    ContainerList containers;
    std::int64_t lastSavedUnix = 0;
    std::int32_t saveCount = 0;

    ContainerList containerList;
    std::unordered_map<std::string, std::shared_ptr<SaveFileContainer>> containerByKey;
    bool isDirty = false;
    UnreadableHandler onUnreadable;

public:
    static constexpr auto Fields = SaveFieldList<SaveFile>(Field("containers", &SaveFile::containers),
                                                           Field("lastSavedUnix", &SaveFile::lastSavedUnix),
                                                           Field("saveCount", &SaveFile::saveCount));
};

template <class T> std::shared_ptr<T> SaveFile::GetSaveObject(const std::string& key)
{
    static_assert(std::is_base_of_v<ISaveObject, T>, "a save object implements ISaveObject");
    auto found = containerByKey.find(key);
    if (found == containerByKey.end())
    {
        auto object = std::shared_ptr<T>(SaveAccess::Create<T>().release());
        auto container = std::make_shared<SaveFileContainer>(key, object);
        containerList.push_back(container);
        containerByKey.emplace(key, std::move(container));
        return object;
    }
    SaveFileContainer& container = *found->second;
    if (!container.Restored()) return Restore<T>(container);
    auto typed = std::dynamic_pointer_cast<T>(container.SaveObject());
    if (!typed) ThrowMismatch(container, SaveTypeNameOf<T>());
    return typed;
}

template <class T> std::shared_ptr<T> SaveFile::Restore(SaveFileContainer& container)
{
    std::shared_ptr<T> object;
    if (!container.Json())
        ReportUnreadable(container, SaveTypeNameOf<T>(), "the stored text is null");
    else
    {
        try
        {
            object = std::shared_ptr<T>(SaveJson::FromJson<T>(*container.Json()).release());
        }
        catch (const SaveJsonError& error)
        {
            ReportUnreadable(container, SaveTypeNameOf<T>(), error.what());
        }
    }
    if (!object) object = std::shared_ptr<T>(SaveAccess::Create<T>().release());
    container.Restore(object);
    return object;
}

} // namespace Orchardine
