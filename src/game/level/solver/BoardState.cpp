/*
 * Plays a dealt board from three pieces of state: the set of tiles still standing, a hit count per
 * crate or ice tile, and the dock. Tap and Hint both go through Submit, the one step that hits
 * blockers, removes a tile and fills the dock. Whether a tile is covered, closed or pickable is
 * worked out from that state on each call, so no cache has to be kept in step. The board is held
 * by pointer and must outlive the state.
 */
#include "game/level/solver/BoardState.h"

#include <functional>
#include <vector>

namespace Orchardine
{

std::size_t BoardState::KeyHash::operator()(const Key& key) const
{
    std::size_t h = std::hash<DealtBoard::TileSet>()(key.onBoard);
    for (std::uint64_t word : key.blockers)
        h ^= std::hash<std::uint64_t>()(word) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

BoardState::BoardState(const DealtBoard& board) : board(&board)
{
    // Bits past the last tile stay clear, so an empty set means a cleared board.
    for (int i = 0; i < board.Count(); ++i)
        onBoard.set(static_cast<size_t>(i));
}

int BoardState::Needed(int i) const
{
    const DealtBoard::Tile& tile = board->Tiles()[static_cast<size_t>(i)];
    if (tile.effect == TileEffectType::Crate) return 1;
    if (tile.effect == TileEffectType::Ice) return board->IceStages();
    return 0;
}

bool BoardState::IsClosed(int i) const
{
    const DealtBoard::Tile& tile = board->Tiles()[static_cast<size_t>(i)];
    return tile.blocker >= 0 && hits[static_cast<size_t>(tile.blocker)] < Needed(i);
}

bool BoardState::AnyClosed() const
{
    for (int b : board->Blockers())
        if (IsOnBoard(b) && IsClosed(b)) return true;
    return false;
}

bool BoardState::IsPickable(int i) const
{
    if (!IsOnBoard(i) || !IsUncovered(i) || IsClosed(i)) return false;
    // A partner gone alone (fetched by a hint) left its link behind.
    const int partner = board->Tiles()[static_cast<size_t>(i)].partner;
    return partner < 0 || !IsOnBoard(partner) || IsUncovered(partner);
}

bool BoardState::AnyPickable() const
{
    for (int i = 0; i < board->Count(); ++i)
        if (IsPickable(i)) return true;
    return false;
}

std::array<int, 2> BoardState::TapOrder(int i) const
{
    const DealtBoard::Tile& tile = board->Tiles()[static_cast<size_t>(i)];
    if (tile.partner < 0 || !IsOnBoard(tile.partner)) return {i, -1};
    const int owner = tile.linkOwner ? i : tile.partner;
    const int other = tile.linkOwner ? tile.partner : i;
    auto kindOf = [this](int t) { return board->Tiles()[static_cast<size_t>(t)].kind; };
    // Completing a triple first frees its slots before the partner needs one. With a single free
    // slot, the other order could fill the dock and lose.
    if (dock.Count(kindOf(owner)) == 2) return {owner, other};
    if (dock.Count(kindOf(other)) == 2) return {other, owner};
    return {i, i == owner ? other : owner};
}

bool BoardState::Tap(int i)
{
    // Does not test IsPickable; the caller must. The second tile of a pair is a submission of its
    // own, so one tap can hit an ice tile twice.
    for (int t : TapOrder(i))
        if (t >= 0 && !Submit(t)) return false;
    return true;
}

bool BoardState::Submit(int i)
{
    // The board hears of the submission while the tile still stands on it.
    for (int b : board->Blockers())
        if (IsOnBoard(b) && IsClosed(b) && IsUncovered(b))
            ++hits[static_cast<size_t>(board->Tiles()[static_cast<size_t>(b)].blocker)];
    onBoard.reset(static_cast<size_t>(i));
    if (!dock.Submit(board->Tiles()[static_cast<size_t>(i)].kind, i)) return false;
    // 0xff exceeds any count Needed can return, so each blocker reads as open from now on.
    if (onBoard.any() && !AnyPickable())
        for (int b : board->Blockers())
            hits[static_cast<size_t>(board->Tiles()[static_cast<size_t>(b)].blocker)] = 0xff;
    return true;
}

bool BoardState::Hint(bool& lost)
{
    lost = false;
    int kind = -1;
    int amount = 3;
    if (!dock.IsEmpty())
    {
        // The most frequent kind, the leftmost of a tie.
        int best = 0;
        // The strict comparison keeps the leftmost kind of a tie. A dock of A B B gives kind B
        // with 2, so one more tile is fetched.
        for (int s = 0; s < dock.Size(); ++s)
            if (int count = dock.Count(dock.At(s)); count > best)
            {
                best = count;
                kind = dock.At(s);
            }
        amount = 3 - best;
        if (amount <= 0) return false;
    }
    else
    {
        std::vector<int> plain;
        for (int i = 0; i < board->Count(); ++i)
            if (IsOnBoard(i) && board->Tiles()[static_cast<size_t>(i)].effect == TileEffectType::None)
                plain.push_back(i);
        if (plain.empty()) return false;
        // The game draws the tile at random; here the draw follows from the position, so that
        // layouts measured side by side on threads need no shared generator.
        kind = board->Tiles()[static_cast<size_t>(plain[onBoard.count() % plain.size()])].kind;
    }
    if (dock.Capacity() - dock.Size() < amount) return false;
    // Tiles are gathered in index order, covered or closed ones included, and before any is
    // submitted, so a refusal leaves the position as it was.
    std::vector<int> fetched;
    for (int i = 0; i < board->Count() && static_cast<int>(fetched.size()) < amount; ++i)
        if (IsOnBoard(i) && board->Tiles()[static_cast<size_t>(i)].kind == kind) fetched.push_back(i);
    if (static_cast<int>(fetched.size()) < amount) return false;
    for (int i : fetched)
        if (!Submit(i))
        {
            lost = true;
            break;
        }
    return true;
}

bool BoardState::Undo()
{
    // Hit counts are not rolled back: a blocker opened since then stays open.
    if (dock.IsEmpty() || dock.TileAt(dock.Size() - 1) < 0) return false;
    onBoard.set(static_cast<size_t>(dock.TakeRightmost()));
    return true;
}

BoardState::Key BoardState::GetKey() const
{
    Key key;
    key.onBoard = onBoard;
    for (int b : board->Blockers())
    {
        if (!IsOnBoard(b) || !IsClosed(b)) continue;
        const int blocker = board->Tiles()[static_cast<size_t>(b)].blocker;
        // Four bits per blocker, 0 standing for open or gone. Blocker 17 with 2 hits stores 3 in
        // word 1, shifted by 4.
        const std::uint64_t value = hits[static_cast<size_t>(blocker)] + 1u; // below 16: see DealtBoard
        key.blockers[static_cast<size_t>(blocker / 16)] |= value << (4 * (blocker % 16));
    }
    return key;
}

} // namespace Orchardine
