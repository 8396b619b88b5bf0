/*
 * Reads the title, empty by default, when ReadAsset calls ReadCustomFields after the common
 * fields.
 */
#include "modules/power_ups/PUCustomSettings.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

void PUCustomSettings::ReadCustomFields(const AssetReader& in)
{
    in.Field("title", title, std::string());
}

} // namespace Orchardine
