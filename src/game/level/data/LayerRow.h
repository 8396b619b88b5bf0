#pragma once

#include "game/level/data/CellData.h"

#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;

// One row of a layer; cell index = x.
struct LayerRow
{
    std::vector<CellData> cells;

    int AmountOfCells() const { return static_cast<int>(cells.size()); }
    // Whether cell i is filled; an index outside the row is a programming error (std::out_of_range).
    bool operator[](int i) const;
    // The cell, or nullptr outside 0..AmountOfCells()-1.
    const CellData* GetCell(int i) const;
    int GetAmountOfFilledCells() const;

    // The row in its authoring form, one symbol per cell (see CellData::Symbol).
    std::string ToText() const;
};

// A row is authored as a string of cell symbols, e.g. "..##..".
void ReadAsset(const AssetReader& in, LayerRow& out);

} // namespace Orchardine
