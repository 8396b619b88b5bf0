#pragma once

#include "game/autoplay/AutoplayPolicy.h"
#include "game/level/solver/BoardState.h"

#include <vector>

namespace Orchardine
{

// The game's autoplay bot on a dealt board: the same policy, shown what a player sees (hidden tiles
// stay hidden until they reach the dock), tapping until the board is cleared or the level is lost.
// Given power-ups, it uses them where the game's bot does, when no safe tap is left (the hint, the
// extra slot and undo; the shuffle is not played out here).
class BotPlayer
{
public:
    // The power-ups in hand for the level.
    struct PowerUps
    {
        int hint = 0;
        int extraSlot = 0;
        int undo = 0;
    };

    // What the bot sees of the tiles still on the board; `tileOfView[v]` is the tile of view v.
    static std::vector<BoardTileView> Views(const BoardState& state, std::vector<int>& tileOfView);
    // True when the bot clears the board.
    static bool Play(const DealtBoard& board) { return Play(board, PowerUps{}); }
    static bool Play(const DealtBoard& board, PowerUps powerUps);

private:
    // Uses the power-up the policy picks, if one is in hand and taken; false when none was used.
    // `lost` tells whether it lost the level.
    static bool UsePowerUp(BoardState& state, PowerUps& powerUps, bool& extraSlotUsed, bool& lost);
};

} // namespace Orchardine
