/*
 * Stores one layer's cells in a flat array. The checked operators go through Index, which throws
 * for a cell outside the grid.
 */
#include "game/level/board/LayerGrid.h"

#include "platform/core/GameObject.h"

#include <stdexcept>
#include <string>

namespace Orchardine
{

// Negative sizes become 0. The array is sized from the clamped members, which works because width
// and height are declared before grid.
LayerGrid::LayerGrid(Platform::GameObject* layerObject, int width, int height)
    : layerObject(layerObject), width(width < 0 ? 0 : width), height(height < 0 ? 0 : height),
      grid(static_cast<size_t>(this->width) * static_cast<size_t>(this->height))
{
}

size_t LayerGrid::Index(int x, int y) const
{
    if (!Contains(x, y))
        throw std::out_of_range("LayerGrid: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside a " + std::to_string(width) + "x" + std::to_string(height) +
                                " grid");
    // In a grid 4 wide, cell (1, 2) is element 2 * 4 + 1 = 9.
    return static_cast<size_t>(y * width + x);
}

void LayerGrid::EmptyCells()
{
    for (auto& element : grid)
        element.tile = nullptr;
}

void LayerGrid::Clear()
{
    EmptyCells();
    // The node may already be gone, hence the check through the weak reference.
    if (Platform::GameObject* node = layerObject.Get()) Platform::GameObject::Destroy(node);
    layerObject.Reset();
}

} // namespace Orchardine
