#pragma once

#include "game/level/board/LayerSizes.h"
#include "game/level/data/ElementPosition.h"

namespace Orchardine
{

// The covering rule: the cells of higher layers that stand over a cell. A tile is covered when any
// of them holds a tile; only occupancy counts, not which tile stands there. The board asks it of its
// grids; the solver and the bot ask it of what they know of a board, so all agree on one rule.
class CoveringRule
{
public:
    // Calls `visit(cell)` for each cell of a higher layer over `position`, from the layer just above
    // up to the top layer, skipping cells outside their layer's grid, and stops at the first call
    // that returns true. Returns whether one did. A tile of layer 0 has no such cells. The smaller
    // grid's cell (x, y) lies over the corner of cells (x, y) to (x + 1, y + 1) of the bigger one.
    template <class Visit>
    static bool AnyCoveringCell(const ElementPosition& position, const LayerSizes& sizes, int layerCount,
                                Visit&& visit)
    {
        const int layer = position.layerId;
        const int x = position.x;
        const int y = position.y;
        const int parity = LayerSizes::Parity(layer, layerCount);
        for (int m = layer - 1; m >= 0; --m)
        {
            const glm::ivec2 size = sizes.SizeOf(m, layerCount);
            auto at = [&](int cx, int cy)
            { return cx >= 0 && cy >= 0 && cx < size.x && cy < size.y && visit(ElementPosition(cx, cy, m)); };
            const int parityM = LayerSizes::Parity(m, layerCount);
            if (parityM == parity)
            {
                if (at(x, y)) return true;
            }
            else if ((parityM == 0) != sizes.isEvenLayerBigger)
            {
                // m has the smaller grid: its cells stand over the corners of ours.
                if (at(x - 1, y - 1) || at(x, y - 1) || at(x - 1, y) || at(x, y)) return true;
            }
            else if (at(x, y) || at(x + 1, y) || at(x, y + 1) || at(x + 1, y + 1))
            {
                return true;
            }
        }
        return false;
    }
};

} // namespace Orchardine
