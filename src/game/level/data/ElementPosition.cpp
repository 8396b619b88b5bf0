/*
 * Hashes, prints and reads board positions; the hash leaves out the layer to agree with equality,
 * while the text form includes it.
 */
#include "game/level/data/ElementPosition.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

std::int32_t ElementPosition::GetHashCode() const
{
    // Wrapping 32-bit arithmetic, the division truncating toward zero.
    const std::int32_t s =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y));
    // Multiplied as unsigned because signed overflow is undefined. For x 1, y 2: s is 3, the
    // product 12, and the hash 12 / 2 + 2 = 8.
    const std::int32_t product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * (static_cast<std::uint32_t>(s) + 1u));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product / 2) + static_cast<std::uint32_t>(y));
}

std::string ElementPosition::ToString() const
{
    return "(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ", layerId:" + std::to_string(layerId) +
           ")";
}

void ReadAsset(const AssetReader& in, ElementPosition& out)
{
    in.Field("x", out.x);
    in.Field("y", out.y);
    in.Field("layerId", out.layerId);
}

} // namespace Orchardine
