#include "game/level/solver/LevelSolver.h"

#include <algorithm>
#include <random>
#include <unordered_set>

namespace Orchardine
{

namespace
{

struct Move
{
    int tile;
    int rank; // lower is tried first
    BoardState after;
};

// Restarts: the first run follows the ordering as it is, later ones shuffle it a little, each with
// twice the budget of the one before; positions proven lost stay known across runs.
constexpr std::int64_t FIRST_RUN_BUDGET = 20'000;
constexpr int RANK_NOISE = 8;

class Search
{
public:
    // True when `state` can be cleared; throws BudgetSpent when the run's budget runs out.
    bool Clears(const BoardState& state)
    {
        if (state.IsWon()) return true;
        if (++nodes > runEnd) throw BudgetSpent();
        BoardState::Key key = state.GetKey();
        if (lost.contains(key)) return false;

        std::vector<Move> moves = Moves(state);
        for (const Move& move : moves)
        {
            taps.push_back(move.tile);
            if (Clears(move.after)) return true;
            taps.pop_back();
        }
        lost.insert(std::move(key));
        return false;
    }

    struct BudgetSpent
    {
    };

    // Starts a run that may visit `runBudget` more positions; `noise` shuffles the ordering.
    void StartRun(std::int64_t runBudget, int noise)
    {
        runEnd = nodes + runBudget;
        rankNoise = noise;
        taps.clear();
    }

    std::vector<int> taps;
    std::int64_t nodes = 0;

private:
    std::vector<Move> Moves(const BoardState& state)
    {
        const DealtBoard& board = state.Board();
        const DealtBoard::TileSet& onBoard = state.OnBoard();
        const bool anyClosed = state.AnyClosed();
        std::vector<bool> linkedKind(static_cast<size_t>(board.KindCount()), false);
        for (int i = 0; i < board.Count(); ++i)
            if (state.IsOnBoard(i) && board.Tiles()[static_cast<size_t>(i)].partner >= 0)
                linkedKind[static_cast<size_t>(board.Tiles()[static_cast<size_t>(i)].kind)] = true;

        // Tappable tiles without a link that cover nothing, by kind.
        std::vector<bool> pickable(static_cast<size_t>(board.Count()), false);
        std::vector<int> loose(static_cast<size_t>(board.KindCount()), 0);
        for (int i = 0; i < board.Count(); ++i)
        {
            pickable[static_cast<size_t>(i)] = state.IsPickable(i);
            const DealtBoard::Tile& tile = board.Tiles()[static_cast<size_t>(i)];
            if (pickable[static_cast<size_t>(i)] && tile.partner < 0 && (board.Covers(i) & onBoard).none())
                ++loose[static_cast<size_t>(tile.kind)];
        }

        std::vector<int> plain; // tried tiles without a link, for the interchange cut
        std::vector<Move> moves;
        for (int i = 0; i < board.Count(); ++i)
        {
            if (!pickable[static_cast<size_t>(i)]) continue;
            const DealtBoard::Tile& tile = board.Tiles()[static_cast<size_t>(i)];
            if (tile.partner >= 0)
            {
                if (tile.partner < i) continue; // the pair is one move
            }
            else
            {
                const DealtBoard::TileSet under = board.Covers(i) & onBoard;
                // Such a tile waits until it and its like complete a match.
                if (!anyClosed && under.none() && !linkedKind[static_cast<size_t>(tile.kind)] &&
                    state.Dock().Count(tile.kind) + loose[static_cast<size_t>(tile.kind)] < 3)
                    continue;
                const bool twin =
                    std::any_of(plain.begin(), plain.end(),
                                [&](int j) {
                                    return board.Tiles()[static_cast<size_t>(j)].kind == tile.kind &&
                                           (board.Covers(j) & onBoard) == under;
                                });
                if (twin) continue;
                plain.push_back(i);
            }

            BoardState after = state;
            if (!after.Tap(i)) continue;
            int uncovered = 0;
            for (int j = 0; j < board.Count(); ++j)
                if (after.IsOnBoard(j) && !state.IsUncovered(j) && after.IsUncovered(j)) ++uncovered;
            int distinct = 0;
            for (int d = 0; d < after.Dock().Size(); ++d)
                distinct += d == 0 || after.Dock().At(d) != after.Dock().At(d - 1);
            int rank = after.Dock().Size() * 4 + distinct * 3 - uncovered;
            if (rankNoise > 0) rank += std::uniform_int_distribution<int>(0, rankNoise)(random);
            moves.push_back({i, rank, after});
        }
        // What keeps the dock emptiest and of fewest kinds (matches first), then what uncovers most.
        std::stable_sort(moves.begin(), moves.end(),
                         [](const Move& a, const Move& b) { return a.rank < b.rank; });
        return moves;
    }

    std::int64_t runEnd = 0;
    int rankNoise = 0;
    std::mt19937 random{20240611u};
    std::unordered_set<BoardState::Key, BoardState::KeyHash> lost;
};

} // namespace

LevelSolver::Result LevelSolver::Solve(const DealtBoard& board, std::int64_t nodeBudget)
{
    return Solve(BoardState(board), nodeBudget);
}

LevelSolver::Result LevelSolver::Solve(const BoardState& start, std::int64_t nodeBudget)
{
    Search search;
    Result result;
    std::int64_t runBudget = FIRST_RUN_BUDGET;
    for (int run = 0; search.nodes < nodeBudget; ++run, runBudget *= 2)
    {
        search.StartRun(std::min(runBudget, nodeBudget - search.nodes), run == 0 ? 0 : RANK_NOISE);
        try
        {
            result.outcome = search.Clears(start) ? Outcome::Won : Outcome::Lost;
            if (result.outcome == Outcome::Won) result.taps = std::move(search.taps);
            break;
        }
        catch (const Search::BudgetSpent&)
        {
            --search.nodes; // the position that found the budget spent was not visited
        }
    }
    result.nodes = search.nodes;
    return result;
}

const char* LevelSolver::ToString(Outcome outcome)
{
    switch (outcome)
    {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::Unknown:
        return "unknown";
    }
    return "unknown";
}

} // namespace Orchardine
