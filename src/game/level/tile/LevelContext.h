#pragma once

#include "game/level/data/ElementPosition.h"

#include <vector>

namespace Orchardine
{

class TileBehavior;

// What tiles and tile effects ask of the level being played. The level controller provides it and
// registers itself as the current context; tests provide their own.
class ILevelContext
{
public:
    virtual ~ILevelContext() = default;

    // The dock can take another tile.
    virtual bool SubmitIsAllowed() const = 0;
    // Sends the tile from the board to the dock.
    virtual void SubmitElement(TileBehavior& tile) = 0;
    // The tile has just been marked submitted (it is still on the board).
    virtual void OnTileSubmitted(TileBehavior& tile) = 0;
    // The tiles at the up, right, bottom and left neighbour cells, in that order, where one stands.
    virtual std::vector<TileBehavior*> GetNeighbourTiles(const ElementPosition& position) const = 0;
    // Dock elements of the tile's kind.
    virtual int CountDockTiles(const TileBehavior& tile) const = 0;
    // A level is being played and may end.
    virtual bool IsGameActive() const = 0;
};

// The registered context; none outside a level scene.
class LevelContext
{
public:
    static ILevelContext* Current() { return current; }
    static void Set(ILevelContext* context) { current = context; }
    // Clears the registration only when `context` is the registered one.
    static void Release(ILevelContext* context)
    {
        if (current == context) current = nullptr;
    }

private:
    static inline ILevelContext* current = nullptr;
};

} // namespace Orchardine
