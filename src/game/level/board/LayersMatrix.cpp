/*
 * Destroys the layer nodes before dropping the grids that refer to them.
 */
#include "game/level/board/LayersMatrix.h"

namespace Orchardine
{

void LayersMatrix::Clear()
{
    for (auto& grid : layers)
        grid.Clear();
    layers.clear();
}

} // namespace Orchardine
