/*
 * Converts power-up types to and from their names, with ToString as the one table that parsing and
 * asset reading both rely on.
 */
#include "modules/power_ups/PUType.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

std::string ToString(PUType type)
{
    switch (type)
    {
    case PUType::Undo:
        return "Undo";
    case PUType::Shuffle:
        return "Shuffle";
    case PUType::Hint:
        return "Hint";
    case PUType::ExtraSlot:
        return "ExtraSlot";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PUType> ParsePUType(std::string_view name)
{
    // Matches against the output of ToString, so the comparison is exact: "undo" gives none, and
    // so does "0".
    for (PUType type : ALL_PU_TYPES)
        if (ToString(type) == name) return type;
    return std::nullopt;
}

void ReadAsset(const AssetReader& in, PUType& out)
{
    if (std::optional<PUType> type = ParsePUType(in.String()))
    {
        out = *type;
        return;
    }
    in.Fail("unknown power-up \"" + in.String() + "\" (expected one of: Undo, Shuffle, Hint, ExtraSlot)");
}

} // namespace Orchardine
