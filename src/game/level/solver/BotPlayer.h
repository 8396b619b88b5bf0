#pragma once

#include "game/autoplay/AutoplayPolicy.h"
#include "game/level/solver/BoardState.h"

#include <vector>

namespace Orchardine
{

// The game's autoplay bot on a dealt board: the same policy, shown what a player sees (hidden tiles
// stay hidden until they reach the dock), tapping until the board is cleared or the level is lost.
class BotPlayer
{
public:
    // What the bot sees of the tiles still on the board; `tileOfView[v]` is the tile of view v.
    static std::vector<BoardTileView> Views(const BoardState& state, std::vector<int>& tileOfView);
    // True when the bot clears the board.
    static bool Play(const DealtBoard& board);
};

} // namespace Orchardine
