/*
 * Keeps the containers in two forms: `containers`, which Init reads and Flush refills, and the
 * working list with its lookup by key. Removals and Clear change only the working form, so they
 * reach `containers` at the next Flush.
 */
#include "core/save/SaveFile.h"

#include "core/save/SaveTime.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace Orchardine
{

void SaveFile::Init()
{
    containerList.clear();
    containerByKey.clear();
    for (const auto& container : containers)
    {
        // Null entries are dropped here, so the loops over the working list can use each pointer
        // unchecked.
        if (!container) continue;
        containerList.push_back(container);
        // If a key occurs twice, the lookup gives the later container while the list keeps both.
        containerByKey.insert_or_assign(container->Key(), container);
    }
    isDirty = false;
}

void SaveFile::Flush(bool updateLastSaved)
{
    containers = containerList;
    for (const auto& container : containers)
        container->Refresh();
    if (updateLastSaved)
    {
        lastSavedUnix = SaveTime::NowUnix();
        // Saturates: a wrapped count would make the file look older than every other copy.
        if (saveCount < std::numeric_limits<std::int32_t>::max()) ++saveCount;
    }
    isDirty = false;
}

// Takes back the time and count set by Flush, and marks the file dirty again so that it still
// counts as unsaved.
void SaveFile::RevertStamp(const SaveFileMetadata& onDisk)
{
    lastSavedUnix = onDisk.timestampUnix;
    saveCount = onDisk.saveCount;
    isDirty = true;
}

void SaveFile::RemoveContainer(const std::string& key)
{
    // Removes every container with this key; the file becomes dirty even when none matched.
    std::erase_if(containerList, [&](const auto& container) { return container->Key() == key; });
    containerByKey.erase(key);
    isDirty = true;
}

void SaveFile::Clear()
{
    containerList.clear();
    containerByKey.clear();
    isDirty = true;
}

std::chrono::system_clock::time_point SaveFile::LastSavedAt() const
{
    return SaveTime::FromUnix(lastSavedUnix);
}

void SaveFile::Info() const
{
    Platform::Log::Info("Last Saved: " + SaveTime::FormatGeneral(lastSavedUnix));
    for (const auto& container : containerList)
    {
        std::string object =
            container->Restored() && container->SaveObject() ? container->TypeName() : "none";
        Platform::Log::Info("Key: " + container->Key() + " | SaveObject: " + object);
    }
}

void SaveFile::ReportUnreadable(const SaveFileContainer& container, const std::string& typeName,
                                const std::string& error)
{
    Platform::Log::Error("[Save Manager]: Could not read '" + container.Key() + "' as " + typeName + ": " +
                         error + ". A fresh object is used instead.");
    // The callback is optional, and without JSON text there is nothing to hand over.
    if (onUnreadable && container.Json()) onUnreadable(container, typeName, error);
}

void SaveFile::ThrowMismatch(const SaveFileContainer& container, const std::string& askedType)
{
    throw SaveTypeMismatchError("[Save Manager]: The save object under '" + container.Key() + "' is " +
                                container.TypeName() + ", not " + askedType + ".");
}

} // namespace Orchardine
