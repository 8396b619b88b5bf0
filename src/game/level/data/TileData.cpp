/*
 * Builds, moves and reads tile kinds and ties each to an object pool. A kind comes out of
 * ReadAsset without a pool; Init gives it an index and a pool, and Unload takes the pool away
 * again. Moving a kind hands the pool pointer over, so the source is left without one.
 */
#include "game/level/data/TileData.h"

#include "core/assets/AssetReader.h"
#include "platform/core/PoolManager.h"

#include <utility>

namespace Orchardine
{

// The template takes this->name because the parameter of the same name has been moved from by
// then; this needs name to be declared before templateObject.
TileData::TileData(std::string name, std::string picture, std::int32_t availableFromLevel,
                   std::int32_t collectionID)
    : name(std::move(name)), picture(std::move(picture)), templateObject(this->name, nullptr),
      availableFromLevel(availableFromLevel), collectionID(collectionID)
{
}

TileData::TileData(TileData&& other) noexcept
    : name(std::move(other.name)), picture(std::move(other.picture)),
      templateObject(std::move(other.templateObject)), availableFromLevel(other.availableFromLevel),
      collectionID(other.collectionID), pool(std::exchange(other.pool, nullptr)), index(other.index)
{
}

TileData& TileData::operator=(TileData&& other) noexcept
{
    if (this == &other) return *this;
    name = std::move(other.name);
    picture = std::move(other.picture);
    templateObject = std::move(other.templateObject);
    availableFromLevel = other.availableFromLevel;
    collectionID = other.collectionID;
    pool = std::exchange(other.pool, nullptr);
    index = other.index;
    return *this;
}

void TileData::Init(std::int32_t arrayIndex)
{
    // A second Init replaces the pool instead of adding another beside it.
    if (pool) Unload();
    index = arrayIndex;
    Platform::PoolSettings settings;
    // The index keeps pool names apart when templates share a name: template "apple" at index 3
    // gives "Tile_apple_3".
    settings.name = "Tile_" + templateObject.Name() + "_" + std::to_string(arrayIndex);
    settings.objectTemplate = templateObject;
    pool = Platform::PoolManager::AddPool(std::move(settings));
}

void TileData::Unload()
{
    if (!pool) return;
    Platform::PoolManager::DestroyPool(pool);
    pool = nullptr;
}

void ReadAsset(const AssetReader& in, TileData& out)
{
    std::string name, picture;
    std::int32_t availableFromLevel = 0, collectionID = 0;
    in.Field("name", name);
    in.Field("picture", picture);
    in.Field("availableFromLevel", availableFromLevel);
    in.Field("collectionID", collectionID, 0);
    if (name.empty()) in.Member("name").Fail("a tile kind needs a name");
    if (availableFromLevel < 0) in.Member("availableFromLevel").Fail("must not be negative");
    // Assigning a fresh kind also resets the index to 0 and the pool to null.
    out = TileData(std::move(name), std::move(picture), availableFromLevel, collectionID);
}

} // namespace Orchardine
