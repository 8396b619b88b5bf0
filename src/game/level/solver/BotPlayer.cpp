/*
 * Plays a whole board by asking the autoplay policy for one move at a time. Each round rebuilds
 * the views and the dock list from the state, has them assessed, and then either spends a power-up
 * or taps the chosen tile. The policy speaks in view indices and the state in tile indices;
 * tileOfView translates between them and is valid only until the state changes.
 */
#include "game/level/solver/BotPlayer.h"

namespace Orchardine
{

std::vector<BoardTileView> BotPlayer::Views(const BoardState& state, std::vector<int>& tileOfView)
{
    const DealtBoard& board = state.Board();
    std::vector<int> viewOfTile(static_cast<size_t>(board.Count()), -1);
    tileOfView.clear();
    // All views are numbered before any is filled in, because partners and covering tiles may have
    // higher indices. Tiles 0, 2 and 5 on the board become views 0, 1 and 2.
    for (int i = 0; i < board.Count(); ++i)
        if (state.IsOnBoard(i))
        {
            viewOfTile[static_cast<size_t>(i)] = static_cast<int>(tileOfView.size());
            tileOfView.push_back(i);
        }

    std::vector<BoardTileView> views;
    views.reserve(tileOfView.size());
    for (int i : tileOfView)
    {
        const DealtBoard::Tile& tile = board.Tiles()[static_cast<size_t>(i)];
        BoardTileView view;
        view.kind = tile.effect == TileEffectType::Unknown ? -1 : tile.kind;
        view.clickable = state.IsPickable(i);
        view.closed = state.IsClosed(i);
        // A partner that has left the board still has -1 in viewOfTile, so the tile is shown as
        // unlinked.
        view.partner = tile.partner >= 0 ? viewOfTile[static_cast<size_t>(tile.partner)] : -1;
        view.layer = tile.position.layerId;
        const DealtBoard::TileSet over = board.CoveredBy(i) & state.OnBoard();
        for (int j = 0; j < board.Count(); ++j)
            if (over.test(static_cast<size_t>(j)))
                view.coveredBy.push_back(viewOfTile[static_cast<size_t>(j)]);
        views.push_back(std::move(view));
    }
    return views;
}

bool BotPlayer::UsePowerUp(BoardState& state, PowerUps& powerUps, bool& extraSlotUsed, bool& lost)
{
    AutoplayPolicy::PowerUpOptions options;
    options.hint = powerUps.hint > 0;
    // One extra slot at most per play, however many are in hand.
    options.extraSlot = powerUps.extraSlot > 0 && !extraSlotUsed;
    options.undo = powerUps.undo > 0 && !state.Dock().IsEmpty();
    // A refused power-up drops out and the next one is asked.
    while (std::optional<PUType> type = AutoplayPolicy::ChoosePowerUp(options))
    {
        switch (*type)
        {
        case PUType::Hint:
            if (state.Hint(lost))
            {
                // The stock drops only once the power-up was taken; a refused one costs nothing.
                --powerUps.hint;
                return true;
            }
            options.hint = false;
            break;
        case PUType::ExtraSlot:
            state.AddExtraSlot();
            extraSlotUsed = true;
            --powerUps.extraSlot;
            return true;
        case PUType::Undo:
            if (state.Undo())
            {
                --powerUps.undo;
                return true;
            }
            options.undo = false;
            break;
        // No shuffle is carried out here, so the option is withdrawn and the policy asked again.
        case PUType::Shuffle:
            options.shuffle = false;
            break;
        }
    }
    return false;
}

// The power-ups are a copy, so the caller's counts stay unchanged. The loop ends because a round
// either removes a tile for good or spends from that finite stock.
bool BotPlayer::Play(const DealtBoard& board, PowerUps powerUps)
{
    BoardState state(board);
    std::vector<int> tileOfView;
    bool extraSlotUsed = false;
    while (!state.IsWon())
    {
        std::vector<BoardTileView> views = Views(state, tileOfView);
        std::vector<int> dock;
        for (int s = 0; s < state.Dock().Size(); ++s)
            dock.push_back(state.Dock().At(s));
        AutoplayPolicy::Plan plan = AutoplayPolicy::Assess(views, dock, state.Dock().Capacity());
        bool lost = false;
        if (!plan.safe && UsePowerUp(state, powerUps, extraSlotUsed, lost))
        {
            if (lost) return false;
            // The position has changed, so the old plan and view indices no longer apply.
            continue;
        }
        if (!plan.choice || !state.Tap(tileOfView[*plan.choice])) return false;
    }
    return true;
}

} // namespace Orchardine
