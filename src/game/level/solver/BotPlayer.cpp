#include "game/level/solver/BotPlayer.h"

namespace Orchardine
{

std::vector<BoardTileView> BotPlayer::Views(const BoardState& state, std::vector<int>& tileOfView)
{
    const DealtBoard& board = state.Board();
    std::vector<int> viewOfTile(static_cast<size_t>(board.Count()), -1);
    tileOfView.clear();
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

bool BotPlayer::Play(const DealtBoard& board)
{
    BoardState state(board);
    std::vector<int> tileOfView;
    while (!state.IsWon())
    {
        std::vector<BoardTileView> views = Views(state, tileOfView);
        std::vector<int> dock;
        for (int s = 0; s < state.Dock().Size(); ++s)
            dock.push_back(state.Dock().At(s));
        std::optional<size_t> choice = AutoplayPolicy::Choose(views, dock, DockModel::CAPACITY);
        if (!choice || !state.Tap(tileOfView[*choice])) return false;
    }
    return true;
}

} // namespace Orchardine
