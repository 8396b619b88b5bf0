#pragma once

namespace Orchardine
{

class TileBehavior;

// One cell of a layer grid: the tile standing there, or none. A tile on the board lives under its
// layer node until the board clears it, so the reference is valid while the cell holds it.
struct LevelElement
{
    TileBehavior* tile = nullptr;

    LevelElement() = default;
    LevelElement(TileBehavior* tile) : tile(tile) {}
    operator TileBehavior*() const { return tile; }

    TileBehavior* Tile() const { return tile; }
    // A tile stands in the cell.
    bool State() const { return tile != nullptr; }
    void LinkTile(TileBehavior* value) { tile = value; }
};

} // namespace Orchardine
