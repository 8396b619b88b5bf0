/*
 * Reads how many tiles one undo takes back, after the common fields; 1 is both the fallback and
 * the minimum.
 */
#include "game/power_ups/PUUndoSettings.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

void PUUndoSettings::ReadCustomFields(const AssetReader& in)
{
    PUCustomSettings::ReadCustomFields(in);
    in.Field("revertElementsCount", revertElementsCount, 1);
    if (revertElementsCount < 1)
        in.Member("revertElementsCount").Fail("an undo takes back at least one tile");
}

} // namespace Orchardine
