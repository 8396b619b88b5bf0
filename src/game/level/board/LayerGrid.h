#pragma once

#include "game/level/board/LevelElement.h"
#include "game/level/data/ElementPosition.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine
{

namespace Platform
{
class GameObject;
}

// The cells of one layer, indexed [x, y], and the scene node that holds the layer's tiles.
// An index outside the grid is a programming error and throws std::out_of_range.
class LayerGrid
{
public:
    LayerGrid(Platform::GameObject* layerObject, int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    LevelElement& operator()(int x, int y) { return grid[Index(x, y)]; }
    const LevelElement& operator()(int x, int y) const { return grid[Index(x, y)]; }
    LevelElement& operator[](const ElementPosition& position) { return (*this)(position.x, position.y); }
    const LevelElement& operator[](const ElementPosition& position) const
    {
        return (*this)(position.x, position.y);
    }

    // Occupancy without bounds checks, for the covering rule; the caller keeps (x, y) inside.
    bool IsOccupiedUnchecked(int x, int y) const
    {
        return grid[static_cast<size_t>(y * width + x)].tile != nullptr;
    }

    // Empties every cell.
    void EmptyCells();

    Platform::GameObject* LayerObject() const { return layerObject.Get(); }
    // Destroys the layer node and the tiles still parented to it.
    void Clear();

private:
    size_t Index(int x, int y) const;

    Platform::WeakRef<Platform::GameObject> layerObject;
    int width;
    int height;
    std::vector<LevelElement> grid; // row-major: y * width + x
};

} // namespace Orchardine
