#include "game/autoplay/AutoplayPolicy.h"

#include <algorithm>
#include <map>

namespace Orchardine
{

std::optional<size_t> AutoplayPolicy::Choose(const std::vector<BoardTileView>& tiles,
                                             const std::vector<int>& dockKinds, int dockCapacity)
{
    std::map<int, int> inDock, freeOnBoard, onBoard;
    for (int kind : dockKinds)
        ++inDock[kind];
    for (const auto& tile : tiles)
    {
        ++onBoard[tile.kind];
        if (tile.clickable) ++freeOnBoard[tile.kind];
    }
    int freeSlots = dockCapacity - static_cast<int>(dockKinds.size());

    // Higher is better; a tile that would fill the dock without completing a match scores lowest.
    auto score = [&](const BoardTileView& tile)
    {
        int known = tile.kind >= 0 ? 1 : 0;
        int have = known ? inDock[tile.kind] : 0;
        bool completes = known && have % 3 == 2;
        if (!completes && freeSlots <= 1) return -1000 + tile.covers;
        if (completes) return 1000;
        if (have % 3 == 1 && freeSlots >= 2) return 800 + (freeOnBoard[tile.kind] >= 2 ? 50 : 0);
        if (known && freeOnBoard[tile.kind] >= 3 && freeSlots >= 3) return 600 + tile.covers;
        // Otherwise uncover: prefer tiles that lie over others and kinds with many left.
        return 100 + tile.covers * 20 + (known ? onBoard[tile.kind] : 0) - (freeSlots <= 2 ? 200 : 0);
    };

    std::optional<size_t> best;
    int bestScore = 0;
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        if (!tiles[i].clickable) continue;
        int s = score(tiles[i]);
        if (!best || s > bestScore)
        {
            best = i;
            bestScore = s;
        }
    }
    return best;
}

} // namespace Orchardine
