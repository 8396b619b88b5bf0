/*
 * Loads the tuning values and derives the tile aspect from the raw tile size.
 */
#include "game/flow/GameData.h"

#include "core/assets/AssetReader.h"

#include <algorithm>

namespace Orchardine
{

// A size of (2, 3) gives (1, 1.5). If either component is zero or negative, the result is (1, 1),
// which avoids dividing by it.
glm::vec2 GameData::TileSize() const
{
    float smaller = std::min(tileSize.x, tileSize.y);
    return smaller > 0 ? tileSize / smaller : glm::vec2(1.0f, 1.0f);
}

void ReadAsset(const AssetReader& in, GameData& out)
{
    in.ExpectObject();
    in.Field("showTutorial", out.showTutorial, true);
    in.Field("maxTileSize", out.maxTileSize, 1.5f);
    // Without this member, out.tileSize keeps the value it came in with.
    if (in.Has("tileSize"))
    {
        AssetReader size = in.Member("tileSize");
        size.ExpectObject();
        size.Field("x", out.tileSize.x);
        size.Field("y", out.tileSize.y);
        size.RejectUnknownFields();
    }
    in.Field("infiniteLevels", out.infiniteLevels, false);
    in.RejectUnknownFields();
}

} // namespace Orchardine
