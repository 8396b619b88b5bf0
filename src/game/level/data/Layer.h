#pragma once

#include "game/level/data/LayerRow.h"

#include <vector>

namespace Orchardine
{

class AssetReader;

// One layer of a level; row index = y.
struct Layer
{
    std::vector<LayerRow> rows;

    int AmountOfRows() const { return static_cast<int>(rows.size()); }
    // Row i; an index outside the layer is a programming error (std::out_of_range).
    const LayerRow& operator[](int i) const;
    // Row i, or nullptr outside the layer.
    const LayerRow* GetRow(int i) const;
    int GetAmountOfFilledCells() const;
};

// {"rows": ["..##..", ...]}
void ReadAsset(const AssetReader& in, Layer& out);

} // namespace Orchardine
