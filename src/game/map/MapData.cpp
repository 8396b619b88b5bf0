/*
 * Fills the map's structs from an authored asset, taking fallbacks for optional values and failing
 * at the offending member when a value breaks a rule. Chunk points are stored as authored, in
 * picture pixels, and LocalPoint converts them to centred coordinates on request.
 */
#include "game/map/MapData.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{
namespace
{
// A point is [x, y].
glm::vec2 ReadPoint(const AssetReader& in)
{
    in.ExpectArray();
    if (in.Size() != 2) in.Fail("expected a point [x, y]");
    glm::vec2 point;
    in.Element(0).Read(point.x);
    in.Element(1).Read(point.y);
    return point;
}

void ReadPositive(const AssetReader& in, std::string_view key, float& out, float fallback)
{
    in.Field(key, out, fallback);
    // The negated comparison also rejects NaN, for which every comparison is false. The fallback
    // must itself be above 0, because the failure is reported on the authored member.
    if (!(out > 0)) in.Member(key).Fail("expected a number above 0");
}
} // namespace

glm::vec2 MapChunkData::LocalPoint(glm::vec2 picturePoint) const
{
    // For a 1080 by 1920 picture, (0, 0) becomes (-540, 960) and (1080, 1920) becomes (540, -960).
    return {picturePoint.x - size.x * 0.5f, size.y * 0.5f - picturePoint.y};
}

void ReadAsset(const AssetReader& in, MapChunkData& out)
{
    in.ExpectObject();
    in.Field("name", out.name);
    in.Field("background", out.background);
    AssetReader size = in.Member("size");
    out.size = ReadPoint(size);
    if (!(out.size.x > 0 && out.size.y > 0)) size.Fail("expected a width and a height above 0");
    in.Field("bottom", out.bottom, std::string());
    out.bottomPosition = in.Has("bottomPosition") ? ReadPoint(in.Member("bottomPosition")) : glm::vec2(0.0f);
    out.bottomSize = in.Has("bottomSize") ? ReadPoint(in.Member("bottomSize")) : glm::vec2(0.0f);
    AssetReader levels = in.Member("levels");
    levels.ExpectArray();
    if (levels.Size() == 0) levels.Fail("a chunk needs at least one level button");
    // Clearing first keeps a reused struct from holding on to the buttons of an earlier read.
    out.levels.clear();
    for (std::size_t i = 0; i < levels.Size(); ++i)
        out.levels.push_back(ReadPoint(levels.Element(i)));
}

void ReadAsset(const AssetReader& in, MapLevelColors& out)
{
    in.ExpectObject();
    in.Field("reachedText", out.reachedText);
    in.Field("reachedCircle", out.reachedCircle);
    in.Field("openedText", out.openedText);
    in.Field("openedCircle", out.openedCircle);
    in.Field("closedText", out.closedText);
    in.Field("closedCircle", out.closedCircle);
}

void ReadAsset(const AssetReader& in, MapData& out)
{
    in.ExpectObject();
    in.Field("chunks", out.chunks);
    // Templates are picked by chunk number modulo their count, so a count of zero would have no
    // valid pick.
    if (out.chunks.empty()) in.Member("chunks").Fail("the map needs at least one chunk template");
    in.Field("adjustForWideScreenes", out.adjustForWideScreenes, true);
    in.Field("currentLevelVerticalOffset", out.currentLevelVerticalOffset, 0.4f);
    in.Field("firstChunkMaxLevelVerticalOffset", out.firstChunkMaxLevelVerticalOffset, 0.2f);
    in.Field("lastLevelVerticalOffset", out.lastLevelVerticalOffset, 0.7f);
    ReadPositive(in, "levelButtonSize", out.levelButtonSize, 170.0f);
    // Without this member the colours already in the struct stay.
    if (in.Has("colors")) in.Member("colors").Read(out.colors);
}

} // namespace Orchardine
