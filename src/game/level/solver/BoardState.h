#pragma once

#include "game/level/solver/DealtBoard.h"
#include "game/level/solver/DockModel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Orchardine
{

// A dealt board in play under the game's rules: which tiles are still on it, the dock, and how far
// each crate and ice tile is from opening. A tap on a tile goes as it goes in the game:
// - the tile must be uncovered and not a closed crate or ice; a linked tile also needs its partner
//   uncovered, and sends both: first the one of the pair whose kind has two in the dock (the
//   authored tile asked first), else the tapped one;
// - every submission first tells the board (the tile is still on it): each closed crate that is
//   uncovered then opens, each uncovered ice tile takes a hit and opens on its last one;
// - the tile goes into the dock (DockModel); a full dock without a match loses;
// - when no tile of the board can then be tapped, every crate and ice tile opens, so a board whose
//   uncovered tiles are all closed never stalls.
// Hidden tiles play as what they hold. The dock follows from the tiles gone (a kind's tiles leave it
// three at a time), so the board and the crate and ice states are the whole position (Key).
class BoardState
{
public:
    struct Key
    {
        DealtBoard::TileSet onBoard;
        std::array<std::uint64_t, 2> blockers{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };

    explicit BoardState(const DealtBoard& board);

    const DealtBoard& Board() const { return *board; }
    const DockModel& Dock() const { return dock; }
    const DealtBoard::TileSet& OnBoard() const { return onBoard; }
    bool IsOnBoard(int i) const { return onBoard.test(static_cast<size_t>(i)); }
    bool IsUncovered(int i) const { return (board->CoveredBy(i) & onBoard).none(); }
    // A closed crate or ice tile: it refuses taps.
    bool IsClosed(int i) const;
    bool AnyClosed() const;
    // On the board, uncovered, not closed, and a linked tile's partner uncovered too (or gone).
    bool IsPickable(int i) const;
    bool AnyPickable() const;
    // Plays a tap on pickable tile i; false when it loses the level.
    bool Tap(int i);
    // The tiles a tap on i sends, in order (one, or a linked pair).
    std::array<int, 2> TapOrder(int i) const;
    bool IsWon() const { return onBoard.none() && dock.IsEmpty(); }

    // The power-ups, as the game's bot uses them (the solver never does: after them the dock no
    // longer follows from the tiles gone). Each answers false, changing nothing, when it is refused.
    // Completes the dock's most frequent kind (ties: the leftmost) from anywhere on the board, or
    // with an empty dock three of a plain tile's kind (one the position picks); false when the kind already
    // has three or more, the board lacks the tiles or the dock the free slots. `lost` tells whether a
    // submission then lost the level.
    bool Hint(bool& lost);
    // Takes the rightmost dock tile back to the board.
    bool Undo();
    void AddExtraSlot() { dock.AddSlot(); }
    Key GetKey() const;

private:
    bool Submit(int i);
    int Needed(int i) const;

    const DealtBoard* board;
    DealtBoard::TileSet onBoard;
    std::array<std::uint8_t, DealtBoard::MAX_BLOCKERS> hits{};
    DockModel dock;
};

} // namespace Orchardine
