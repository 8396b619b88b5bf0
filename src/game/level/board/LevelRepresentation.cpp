/*
 * Holds a level's board twice over: as layer grids, which answer what covers what, and as a flat
 * list of its tiles. The constructor builds empty grids; SpawnObjects fills them, either from a
 * random layout or from preloaded tiles, and both ways go through SpawnTile and then ApplyEffects.
 * RemoveObject, AddObject and RelinkTiles keep grids and list in step. Covered states are not
 * refreshed by adding or removing a tile, so UpdateStates has to follow.
 */
#include "game/level/board/LevelRepresentation.h"

#include "game/level/board/CoveringRule.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/PreloadedLevelData.h"
#include "game/level/data/TileData.h"
#include "game/level/scaler/LevelScaler.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/tile/TileEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Pool.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace Orchardine
{

namespace
{
// Yields null for a missing layer, row or cell, so callers can scan a layer's full rectangle even
// where the level data is shorter.
const CellData* CellAt(const LevelData& level, int layer, int x, int y)
{
    const Layer* grid = level.GetLayer(layer);
    if (!grid) return nullptr;
    const LayerRow* row = grid->GetRow(y);
    return row ? row->GetCell(x) : nullptr;
}
} // namespace

// Favours cells near the base layer. With base layer 2, a cell on layer 2 weighs 3, on layer 3
// weighs 2, on layer 4 weighs 1, and anything deeper 0.
void LevelRepresentation::TileSpawnData::RecalculateWeight(int baseLayerIndex)
{
    randomWeight = static_cast<float>(std::max(0, baseLayerIndex - layerIndex + 3));
}

// Keeps a pointer to the level, which must therefore outlive this object. Grid sizes come from the
// same LayerSizes that the covering rule uses later.
LevelRepresentation::LevelRepresentation(const LevelData& level, Platform::Transform* layersParent,
                                         EffectLookup effectLookup)
    : level(&level), sizes(LayerSizes::Of(level)), effectLookup(std::move(effectLookup))
{
    int count = level.AmountOfLayers();
    for (int i = 0; i < count; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Layer %02d", i);
        Platform::GameObject* node = Platform::GameObject::Create(name, layersParent);
        Platform::Transform& transform = node->GetTransform();
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        glm::ivec2 size = sizes.SizeOf(i, count);
        layers.Add(LayerGrid(node, size.x, size.y));
    }
}

std::vector<TileData*>
LevelRepresentation::PrepareInitialTiles(const std::vector<TileData*>& availableTilesData) const
{
    return PrepareInitialTiles(*level, availableTilesData);
}

// Returns one kind per set of three filled cells, rounding up: 7 filled cells run the loop at 7, 4
// and 1 and give three entries. With no kinds available the result is empty.
std::vector<TileData*>
LevelRepresentation::PrepareInitialTiles(const LevelData& level,
                                         const std::vector<TileData*>& availableTilesData)
{
    std::vector<TileData*> result;
    if (availableTilesData.empty()) return result;

    std::unordered_map<const TileData*, int> counts;
    int maxCount = 1;
    int availableCount = static_cast<int>(availableTilesData.size());
    for (int filled = level.GetAmountOfFilledCells(); filled > 0; filled -= 3)
    {
        TileData* drawn = availableTilesData[static_cast<size_t>(Platform::Random::Range(0, availableCount))];
        // A kind drawn for the first time is taken as it is; only a repeat goes through the
        // balancing below.
        if (counts.find(drawn) == counts.end())
        {
            counts[drawn] = 1;
            result.push_back(drawn);
            continue;
        }

        // On a repeat, the last kind in the list that is unseen or below maxCount replaces the
        // drawn one. Unseen kinds passed on the way are recorded with a count of 1. With kinds A,
        // B, C and A drawn twice, B and C are both recorded, C is taken and its count and maxCount
        // become 2. If no kind qualifies, the drawn one stays.
        TileData* candidate = drawn;
        for (TileData* kind : availableTilesData)
        {
            if (kind == candidate) continue;
            auto found = counts.find(kind);
            if (found == counts.end())
            {
                counts[kind] = 1;
                candidate = kind;
            }
            else if (found->second < maxCount)
            {
                candidate = kind;
            }
        }
        int& count = counts[candidate];
        ++count;
        maxCount = std::max(maxCount, count);
        result.push_back(candidate);
    }

    // Shuffles by sorting on random keys. DrawLayout serves sets in this order from the top layer
    // down, so the shuffle keeps the order of drawing from deciding how deep a kind lies.
    std::vector<std::pair<float, TileData*>> keyed;
    keyed.reserve(result.size());
    for (TileData* kind : result)
        keyed.emplace_back(Platform::Random::Value(), kind);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        result[i] = keyed[i].second;
    return result;
}

void LevelRepresentation::SpawnObjects(const std::vector<TileData*>& availableObjects)
{
    std::vector<EffectData> effects;
    for (const TilePlacement& placement : DrawLayout(*level, availableObjects))
    {
        TileBehavior* tile = SpawnTile(*placement.kind, placement.position);
        if (tile && placement.effect != TileEffectType::None) effects.push_back({tile, placement.effect});
    }
    // Effects wait until every tile is placed, so an effect that looks at its neighbours finds the
    // whole board.
    ApplyEffects(effects);
}

// Works on data alone and creates no scene objects, so a layout can be drawn without a board.
// Placements come out set by set, the tiles of one kind next to each other.
std::vector<LevelRepresentation::TilePlacement>
LevelRepresentation::DrawLayout(const LevelData& level, const std::vector<TileData*>& availableObjects)
{
    std::vector<TileData*> sets = PrepareInitialTiles(level, availableObjects);
    const LayerSizes sizes = LayerSizes::Of(level);

    int count = level.AmountOfLayers();
    std::vector<TileSpawnData> freeCells;
    freeCells.reserve(static_cast<size_t>(level.GetAmountOfFilledCells()));
    // Collected from the top layer down. The picks below walk this list, so another scan order
    // would give another layout for the same random numbers.
    for (int layerIndex = 0; layerIndex < count; ++layerIndex)
    {
        glm::ivec2 size = sizes.SizeOf(layerIndex, count);
        for (int y = size.y - 1; y >= 0; --y)
            for (int x = 0; x < size.x; ++x)
            {
                const CellData* cell = CellAt(level, layerIndex, x, y);
                if (cell && cell->IsFilled())
                    freeCells.push_back({ElementPosition(x, y, layerIndex), cell, layerIndex,
                                         level.GetLayer(layerIndex), size, 0.0f});
            }
    }

    std::vector<TilePlacement> placements;
    placements.reserve(freeCells.size());
    auto place = [&](TileData* kind, const TileSpawnData& cell) {
        placements.push_back({kind, cell.elementPosition, cell.cellData->Effect()});
    };

    for (TileData* kind : sets)
    {
        if (freeCells.empty()) break;

        // A random free cell of the topmost layer that still has free cells.
        int topLayer = freeCells.front().layerIndex;
        // Finding a higher layer restarts the count, so candidates ends as the number of free
        // cells on the topmost layer only.
        int candidates = 0;
        for (const auto& cell : freeCells)
        {
            if (cell.layerIndex < topLayer)
            {
                topLayer = cell.layerIndex;
                candidates = 0;
            }
            if (cell.layerIndex == topLayer) ++candidates;
        }
        int pick = Platform::Random::Range(0, candidates);
        auto first = freeCells.begin();
        for (auto it = freeCells.begin(); it != freeCells.end(); ++it)
            if (it->layerIndex == topLayer && pick-- == 0)
            {
                first = it;
                break;
            }
        // Copied before the erase, which invalidates the iterator.
        TileSpawnData firstCell = *first;
        freeCells.erase(first);
        place(kind, firstCell);

        // Weights are relative to the first tile's layer and are recomputed for each set. No free
        // cell lies above that layer, so 3 is the highest weight.
        float weightSum = 0;
        for (auto& cell : freeCells)
        {
            cell.RecalculateWeight(firstCell.layerIndex);
            weightSum += cell.randomWeight;
        }

        // Draws the two partners of the first tile by weight. With cells weighing 3, 2 and 1 the
        // sum is 6; a draw of 4 passes the first cell at 3 and stops at the second, at 5. When
        // only cells of weight 0 remain, a draw of 0 takes the first in the list, so deep cells
        // are still filled.
        for (int i = 0; i < 2; ++i)
        {
            float r = Platform::Random::Range(0.0f, weightSum);
            float running = 0;
            auto chosen = freeCells.end();
            for (auto it = freeCells.begin(); it != freeCells.end(); ++it)
            {
                running += it->randomWeight;
                if (running >= r)
                {
                    chosen = it;
                    break;
                }
            }
            // No cell is left, so the set stays short. With 7 filled cells the last set places a
            // single tile.
            if (chosen == freeCells.end()) continue;
            TileSpawnData cell = *chosen;
            freeCells.erase(chosen);
            // Keeps the sum equal to the weights still in the list, so the second draw stays in
            // range.
            weightSum -= cell.randomWeight;
            place(kind, cell);
        }
    }
    return placements;
}

void LevelRepresentation::SpawnObjects(PreloadedLevelData& preloadedLevelData, const LevelDatabase& database)
{
    // Must come before the loop, which relies on the tile kinds being resolved against the
    // database.
    preloadedLevelData.Init(database);
    std::vector<EffectData> effects;
    for (const auto& entry : preloadedLevelData.Tiles())
    {
        if (!entry.TileData())
        {
            Platform::Log::Error("[Level]: Preloaded tile at " + entry.ElementPosition().ToString() +
                                 " names tile kind " + std::to_string(entry.TileID()) +
                                 ", which the database does not have; the cell stays empty.");
            continue;
        }
        TileBehavior* tile = SpawnTile(*entry.TileData(), entry.ElementPosition());
        if (tile && entry.EffectType() != TileEffectType::None) effects.push_back({tile, entry.EffectType()});
    }
    ApplyEffects(effects);
}

// Without a lookup function no effect is applied, and a type the lookup does not know is skipped.
void LevelRepresentation::ApplyEffects(const std::vector<EffectData>& effects)
{
    if (!effectLookup) return;
    for (const auto& entry : effects)
        if (TileEffect* effect = effectLookup(entry.effectType)) effect->ApplyEffect(*entry.tileBehavior);
}

// Returns null after logging when the kind has no pool, the pool gives no object, or the object
// has no TileBehavior. The callers then leave the cell empty and add no effect for it.
TileBehavior* LevelRepresentation::SpawnTile(TileData& tileData, const ElementPosition& elementPosition)
{
    Platform::Pool* pool = tileData.Pool();
    Platform::GameObject* instance = pool ? pool->GetPooledObject() : nullptr;
    TileBehavior* tile = instance ? instance->GetComponent<TileBehavior>() : nullptr;
    if (!tile)
    {
        Platform::Log::Error("[Level]: No tile instance of kind " + std::to_string(tileData.Index()) +
                             " for " + elementPosition.ToString() + ".");
        return nullptr;
    }

    tile->Init(tileData, elementPosition);
    PlaceTile(tile, elementPosition);
    // Sees only the tiles placed so far. A tile spawned later on a higher layer does not correct
    // this state; UpdateStates does.
    tile->SetState(IsTileUnconcealed(elementPosition), false);
    tiles.push_back(tile);
    return tile;
}

void LevelRepresentation::PlaceTile(TileBehavior* tile, const ElementPosition& elementPosition)
{
    LayerGrid& grid = layers[elementPosition.layerId];
    Platform::Transform& transform = tile->GetTransform();
    // The parent is set before the local position and scale, since those are relative to it.
    if (Platform::GameObject* node = grid.LayerObject()) transform.SetParent(&node->GetTransform(), false);
    transform.SetLocalPosition(LevelScaler::GetPosition(elementPosition));
    transform.SetLocalScale(glm::vec3(1.0f));
    tile->SetScale(LevelScaler::TileSize());
    grid[elementPosition] = tile;
}

bool LevelRepresentation::IsTileUnconcealed(const ElementPosition& tilePos) const
{
    return !CoveringRule::AnyCoveringCell(tilePos, sizes, layers.Count(),
                                          [this](const ElementPosition& cell) {
                                              // The unchecked read is within bounds because the
                                              // covering rule skips cells outside the layer size,
                                              // and the grids were built with those same sizes.
                                              return layers[cell.layerId].IsOccupiedUnchecked(cell.x, cell.y);
                                          });
}

// Reads occupancy from the grids, so they must match the tile list before this runs.
void LevelRepresentation::UpdateStates(bool withAnimation)
{
    for (TileBehavior* tile : tiles)
        tile->SetState(IsTileUnconcealed(tile->GetElementPosition()), withAnimation);
}

// A tile that is not in the list is ignored. The tile object itself is left alone; only the board
// forgets it.
void LevelRepresentation::RemoveObject(TileBehavior* tile)
{
    auto found = std::find(tiles.begin(), tiles.end(), tile);
    if (found == tiles.end()) return;
    tiles.erase(found);
    LevelElement& cell = layers[tile->GetElementPosition()];
    // Another tile may have been linked to this cell since, and it must keep its place.
    if (cell.tile == tile) cell.tile = nullptr;
}

// The tile must already carry its target position. Unlike PlaceTile, this does not touch its
// parent, position or scale, and a tile added twice would be listed twice.
void LevelRepresentation::AddObject(TileBehavior* tile)
{
    tiles.push_back(tile);
    layers[tile->GetElementPosition()] = tile;
}

bool LevelRepresentation::IsTileExists(const ElementPosition& elementPosition) const
{
    // Tests the ranges first because the layer and cell operators throw outside them, while here
    // an outside position just means no tile.
    if (elementPosition.layerId < 0 || elementPosition.layerId >= layers.Count()) return false;
    const LayerGrid& grid = layers[elementPosition.layerId];
    return grid.Contains(elementPosition.x, elementPosition.y) && grid[elementPosition].State();
}

// Call after tiles have been given new positions. All grids are emptied before the first link;
// clearing cell by cell could wipe a tile that had just moved into another's old place.
void LevelRepresentation::RelinkTiles()
{
    for (int i = 0; i < layers.Count(); ++i)
        layers[i].EmptyCells();
    for (TileBehavior* tile : tiles)
        layers[tile->GetElementPosition()] = tile;
    UpdateStates(true);
}

// Goes from the bottom layer up, the reverse of DrawLayout's layer order. Only cells the level
// data marks as filled count, so a tile added elsewhere is left out.
std::vector<TileBehavior*> LevelRepresentation::GetSortedTiles() const
{
    std::vector<TileBehavior*> result;
    result.reserve(tiles.size());
    int count = layers.Count();
    for (int layerIndex = count - 1; layerIndex >= 0; --layerIndex)
    {
        const LayerGrid& grid = layers[layerIndex];
        for (int y = grid.Height() - 1; y >= 0; --y)
            for (int x = 0; x < grid.Width(); ++x)
            {
                const CellData* cell = CellAt(*level, layerIndex, x, y);
                if (cell && cell->IsFilled() && grid(x, y).State()) result.push_back(grid(x, y).Tile());
            }
    }
    return result;
}

// An index outside the layers throws instead of returning false.
bool LevelRepresentation::IsThereAnyTilesOnLayer(int layerId) const
{
    const LayerGrid& grid = layers[layerId];
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (grid.IsOccupiedUnchecked(x, y)) return true;
    return false;
}

// Tiles are cleared while their layer nodes still exist, because destroying a node also destroys
// the tiles still parented to it.
void LevelRepresentation::Clear()
{
    for (TileBehavior* tile : tiles)
        tile->Clear();
    tiles.clear();
    layers.Clear();
}

} // namespace Orchardine
