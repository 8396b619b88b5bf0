/*
 * Builds small levels and tile kinds in memory, so that tests need no asset files. MakeFlatLevel
 * goes through MakeLevel, which turns each character into a cell and then takes the bottom size
 * from the last layer.
 */
#pragma once

#include "game/level/data/LevelData.h"
#include "game/level/data/TileData.h"

#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A level from rows of cell symbols per layer (layer 0 first, rows by index).
inline LevelData MakeLevel(const std::vector<std::vector<std::string>>& layers, int elementsPerLevel = 8,
                           bool useInRandomizer = false)
{
    LevelData level;
    for (const auto& rows : layers)
    {
        Layer layer;
        for (const std::string& text : rows)
        {
            LayerRow row;
            for (char symbol : text)
            {
                CellData cell;
                CellData::FromSymbol(symbol, cell);
                row.cells.push_back(cell);
            }
            layer.rows.push_back(row);
        }
        level.layers.push_back(layer);
    }
    if (!level.layers.empty())
    {
        // The last layer is the bottom one. Its width comes from its first row alone, and a layer
        // without rows gives 0 instead of reading rows[0].
        level.bottomLayerWidth =
            level.layers.back().rows.empty() ? 0 : level.layers.back().rows[0].AmountOfCells();
        level.bottomLayerHeight = level.layers.back().AmountOfRows();
    }
    level.elementsPerLevel = elementsPerLevel;
    level.useInRandomizer = useInRandomizer;
    return level;
}

// A level of two layers with `sets` x 3 plain cells: a bottom row of that many and an empty top.
inline LevelData MakeFlatLevel(int cells, int elementsPerLevel = 8, bool useInRandomizer = false)
{
    // For 6 cells the top is one row of 5 and the bottom two rows of 6, so the sizes differ by one
    // both ways. cells must be at least 1, since 0 would turn cells - 1 into a huge length.
    return MakeLevel({{std::string(static_cast<std::size_t>(cells - 1), '.')},
                      {std::string(static_cast<std::size_t>(cells), '#'),
                       std::string(static_cast<std::size_t>(cells), '.')}},
                     elementsPerLevel, useInRandomizer);
}

// Makes one kind per entry, unlocked at the level index given there. The last argument alternates
// between 0 and 1, so kinds 0 and 2 share it.
inline std::vector<TileData> MakeKinds(const std::vector<int>& availableFromLevel)
{
    std::vector<TileData> kinds;
    for (std::size_t i = 0; i < availableFromLevel.size(); ++i)
        kinds.emplace_back("kind" + std::to_string(i), "sprites/tiles/kind" + std::to_string(i) + ".png",
                           availableFromLevel[i], static_cast<int>(i % 2));
    return kinds;
}

} // namespace Orchardine::Testing
