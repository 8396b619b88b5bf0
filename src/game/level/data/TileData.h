#pragma once

#include "platform/core/ObjectTemplate.h"

#include <cstdint>
#include <string>

namespace Orchardine
{

namespace Platform
{
class Pool;
}

class AssetReader;

// One tile kind: its name, its picture (a path in the assets folder) and the level from which it
// appears. The object template that carries the tile component is supplied at start-up by the
// board (SetTemplate); until then it is an empty template named after the kind.
//
// Two TileData are the same kind only when they are the same object.
class TileData
{
public:
    TileData() = default;
    TileData(std::string name, std::string picture, std::int32_t availableFromLevel,
             std::int32_t collectionID);
    // A kind is one object: it moves (the pool goes with it) but is never copied.
    TileData(TileData&& other) noexcept;
    TileData& operator=(TileData&& other) noexcept;
    TileData(const TileData&) = delete;
    TileData& operator=(const TileData&) = delete;
    ~TileData() = default;

    const std::string& Name() const { return name; }
    const std::string& Picture() const { return picture; }
    const Platform::ObjectTemplate& Template() const { return templateObject; }
    void SetTemplate(Platform::ObjectTemplate value) { templateObject = std::move(value); }
    // The kind may appear in the level with this database index and all later ones.
    std::int32_t AvailableFromLevel() const { return availableFromLevel; }
    std::int32_t CollectionID() const { return collectionID; }
    // Between Init and Unload: the pool of instances of the template, and the kind's array index.
    Platform::Pool* Pool() const { return pool; }
    std::int32_t Index() const { return index; }

    // Stores the index and creates the pool "Tile_{template name}_{index}".
    void Init(std::int32_t arrayIndex);
    // Destroys the pool through the pool registry; nothing when there is none.
    void Unload();

    std::int32_t GetHashCode() const { return (collectionID + 1) * index; }

private:
    std::string name;
    std::string picture;
    Platform::ObjectTemplate templateObject;
    std::int32_t availableFromLevel = 0;
    std::int32_t collectionID = 0;
    Platform::Pool* pool = nullptr;
    std::int32_t index = 0;
};

// {"name": "apple", "picture": "sprites/tiles/apple.png", "availableFromLevel": 0, "collectionID": 0}
void ReadAsset(const AssetReader& in, TileData& out);

} // namespace Orchardine
