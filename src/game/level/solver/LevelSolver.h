#pragma once

#include "game/level/solver/BoardState.h"

#include <cstdint>
#include <vector>

namespace Orchardine
{

// Decides whether a dealt board can be cleared, and finds an order of taps that clears it, by a
// depth-first search over positions. It knows what hidden tiles hold, so it plays as well as any
// player can (an upper bound on a player). Lost positions are remembered (a position is the board,
// the crates and the ice; the dock follows from them). Two sound cuts:
// - two tappable tiles of one kind, without a link, that cover the same tiles are interchangeable:
//   only one of them is tried;
// - once no crate or ice is closed, a tile that covers nothing, has no link and whose kind no link
//   holds is tapped only when it and others like it can complete a match at once: tapping it
//   earlier only takes a place in the dock (any win can be reordered so).
// Runs that spend their share of the budget start over with the moves shuffled a little (the lost
// positions stay known), so one early misstep does not hold up a winnable board; after the whole
// budget of positions the search answers Unknown.
class LevelSolver
{
public:
    static constexpr std::int64_t DEFAULT_NODE_BUDGET = 1'000'000;

    enum class Outcome
    {
        Won,
        Lost,
        Unknown
    };

    struct Result
    {
        Outcome outcome = Outcome::Unknown;
        std::vector<int> taps;  // tiles tapped, in order, for a won board
        std::int64_t nodes = 0; // positions visited
    };

    static Result Solve(const DealtBoard& board, std::int64_t nodeBudget = DEFAULT_NODE_BUDGET);
    static Result Solve(const BoardState& start, std::int64_t nodeBudget = DEFAULT_NODE_BUDGET);

    static const char* ToString(Outcome outcome);
};

} // namespace Orchardine
