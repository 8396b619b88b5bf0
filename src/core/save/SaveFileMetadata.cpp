/*
 * Creates, orders and prints the stamps that tell which of two saves is newer.
 */
#include "core/save/SaveFileMetadata.h"

#include "core/save/SaveTime.h"

namespace Orchardine
{

SaveFileMetadata SaveFileMetadata::CreateCurrent(std::int32_t nextSaveCount)
{
    return {SaveTime::NowUnix(), nextSaveCount};
}

bool SaveFileMetadata::IsNewerThan(const std::optional<SaveFileMetadata>& other) const
{
    if (!other) return true;
    // Count 5 beats count 4 even with an earlier time, and two equal stamps give false both ways.
    if (saveCount == other->saveCount) return timestampUnix > other->timestampUnix;
    return saveCount > other->saveCount;
}

std::string SaveFileMetadata::ToString() const
{
    return "SaveFileMetadata(count=" + std::to_string(saveCount) +
           ", time=" + SaveTime::FormatGeneralShort(timestampUnix) + ")";
}

} // namespace Orchardine
