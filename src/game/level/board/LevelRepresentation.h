#pragma once

#include "game/level/board/LayerSizes.h"
#include "game/level/board/LayersMatrix.h"
#include "game/level/data/ElementPosition.h"
#include "game/level/data/TileEffectType.h"

#include <functional>
#include <vector>

namespace Orchardine
{

namespace Platform
{
class GameObject;
class Transform;
} // namespace Platform

struct CellData;
struct Layer;
struct LevelData;
class LevelDatabase;
class PreloadedLevelData;
class TileBehavior;
class TileData;
class TileEffect;

// The live board of one level: a grid per layer holding the tiles still on the board, and the list
// of those tiles in insertion order. A tile is in `Tiles()` exactly when the cell at its position
// refers to it. Builds itself from the level (random sets or a fixed layout) and answers whether a
// tile is covered by a tile of a higher layer.
class LevelRepresentation
{
public:
    // The effect component for a kind, or none (the level controller's table).
    using EffectLookup = std::function<TileEffect*(TileEffectType)>;

    struct EffectData
    {
        TileBehavior* tileBehavior;
        TileEffectType effectType;
    };

    // One free filled cell while the random layout is drawn.
    struct TileSpawnData
    {
        ElementPosition elementPosition;
        const CellData* cellData;
        int layerIndex;
        const Layer* layer;
        glm::ivec2 layerSize;
        float randomWeight = 0;

        // 3 on the base layer, 2 one layer lower, 1 two layers lower, 0 further down.
        void RecalculateWeight(int baseLayerIndex);
    };

    // Creates one child node "Layer 00", "Layer 01", ... of `layersParent` per layer of `level`.
    LevelRepresentation(const LevelData& level, Platform::Transform* layersParent,
                        EffectLookup effectLookup = {});
    LevelRepresentation(const LevelRepresentation&) = delete;
    LevelRepresentation& operator=(const LevelRepresentation&) = delete;

    // One tile of a drawn layout: its kind, its cell and the effect authored there.
    struct TilePlacement
    {
        TileData* kind;
        ElementPosition position;
        TileEffectType effect;
    };

    // Random layout: the level's sets drawn from `availableObjects`, then the authored effects.
    void SpawnObjects(const std::vector<TileData*>& availableObjects);
    // The random layout that SpawnObjects places, in placing order, with the same random draws;
    // needs no scene, so tools can deal boards as the game does.
    static std::vector<TilePlacement> DrawLayout(const LevelData& level,
                                                 const std::vector<TileData*>& availableObjects);
    // Fixed layout of a scripted level (its kinds looked up in `database`), then its effects.
    void SpawnObjects(PreloadedLevelData& preloadedLevelData, const LevelDatabase& database);
    // One kind per set of three tiles, in random order.
    std::vector<TileData*> PrepareInitialTiles(const std::vector<TileData*>& availableTilesData) const;
    static std::vector<TileData*> PrepareInitialTiles(const LevelData& level,
                                                      const std::vector<TileData*>& availableTilesData);
    // Places one tile of `tileData` in its cell; none when its pool gives no instance.
    TileBehavior* SpawnTile(TileData& tileData, const ElementPosition& elementPosition);

    // The covering rule: no tile of a higher layer stands over the position. Allocates nothing.
    bool IsTileUnconcealed(const ElementPosition& tilePos) const;
    // Re-applies the covering rule to every board tile.
    void UpdateStates(bool withAnimation);
    void RemoveObject(TileBehavior* tile);
    void AddObject(TileBehavior* tile);
    // A tile stands at the position; false for a cell the board does not have (its layer included).
    bool IsTileExists(const ElementPosition& elementPosition) const;
    // Rebuilds the grids from the tiles' current positions, then updates the states with animation.
    void RelinkTiles();
    // Tiles from the bottom layer up; within a layer rows from the top row down, left to right.
    std::vector<TileBehavior*> GetSortedTiles() const;
    bool IsThereAnyTilesOnLayer(int layerId) const;
    // Returns every tile to its pool and destroys the layer nodes.
    void Clear();

    LayersMatrix& Layers() { return layers; }
    const LayersMatrix& Layers() const { return layers; }
    const std::vector<TileBehavior*>& Tiles() const { return tiles; }
    const LevelData& Level() const { return *level; }
    const LayerSizes& Sizes() const { return sizes; }

private:
    void ApplyEffects(const std::vector<EffectData>& effects);
    void PlaceTile(TileBehavior* tile, const ElementPosition& elementPosition);

    LayersMatrix layers;
    std::vector<TileBehavior*> tiles;
    const LevelData* level;
    LayerSizes sizes;
    EffectLookup effectLookup;
};

} // namespace Orchardine
