#pragma once

#include "game/level/board/LayerGrid.h"

#include <vector>

namespace Orchardine
{

// The grids of all layers, index = layer index (0 the top layer).
class LayersMatrix
{
public:
    LevelElement& operator[](const ElementPosition& position)
    {
        return layers.at(Checked(position.layerId))[position];
    }
    const LevelElement& operator[](const ElementPosition& position) const
    {
        return layers.at(Checked(position.layerId))[position];
    }
    LayerGrid& operator[](int layer) { return layers.at(Checked(layer)); }
    const LayerGrid& operator[](int layer) const { return layers.at(Checked(layer)); }

    int Count() const { return static_cast<int>(layers.size()); }
    void Add(LayerGrid grid) { layers.push_back(std::move(grid)); }
    // Clears every grid (destroying the layer nodes) and empties the list.
    void Clear();

private:
    static size_t Checked(int layer)
    {
        return layer < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(layer);
    }

    std::vector<LayerGrid> layers;
};

} // namespace Orchardine
