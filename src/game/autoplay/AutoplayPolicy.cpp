/*
 * Chooses the bot's next tap by looking two taps ahead. For each tile that can be tapped now,
 * Planner plays the tap into a copy of the dock, values the result, and adds a weighted share of
 * the best tap that could follow. The `gone` marks carry the first tap's effect on the board into
 * that second look and are cleared again afterwards. Each call to Choose or Assess builds a new
 * Planner, so nothing carries over between decisions.
 */
#include "game/autoplay/AutoplayPolicy.h"

#include <algorithm>
#include <utility>

namespace Orchardine
{

namespace
{
// LOSS must outweigh any sum of the other terms. A tap after which every next tap loses gets about
// 0.6 * -100000 = -60000, which still beats losing at once.
constexpr int LOSS = -100000;
constexpr int MATCH = 100;
constexpr int PER_DOCK_TILE = 8;
constexpr int NEAR_FULL = 30;
constexpr int PER_FREED_TILE = 3;
constexpr int PER_COMPLETABLE_KIND = 6;
constexpr double NEXT_TAP_WEIGHT = 0.6;

// The dock as counts of kinds; a hidden tile is a kind of its own.
struct DockCounts
{
    std::vector<std::pair<int, int>> counts; // kind, tiles
    int size = 0;
    int capacity = 7;
    int matches = 0;
    bool lost = false;
    // Each hidden tile takes the next number down (-2, -3, ...), so two hidden tiles never count
    // as the same kind and never form a match.
    int nextHidden = -2;

    int Count(int kind) const
    {
        for (const auto& [k, n] : counts)
            if (k == kind) return n;
        return 0;
    }

    void Add(int kind)
    {
        if (lost) return;
        if (kind < 0) kind = nextHidden--;
        auto found =
            std::find_if(counts.begin(), counts.end(), [kind](const auto& c) { return c.first == kind; });
        if (found == counts.end()) found = counts.insert(counts.end(), {kind, 0});
        ++size;
        // The match is tested before the capacity. With 6 of 7 slots used and a pair waiting, the
        // third tile brings the size to 7 and then down to 4, so the dock is not lost.
        if (++found->second == 3)
        {
            counts.erase(found);
            size -= 3;
            ++matches;
        }
        else if (size >= capacity)
        {
            lost = true;
        }
    }
};

class Planner
{
public:
    // Keeps a reference to `tiles`, which must outlive the planner.
    Planner(const std::vector<BoardTileView>& tiles, const std::vector<int>& dockKinds, int capacity)
        : tiles(tiles), gone(tiles.size(), false)
    {
        start.capacity = capacity;
        for (int kind : dockKinds)
            start.Add(kind);
        // Clears any match made while replaying the present dock, so that only matches from the
        // weighed taps earn points.
        start.matches = 0;
    }

    AutoplayPolicy::Plan Choose()
    {
        std::optional<size_t> best;
        double bestScore = 0;
        bool bestSafe = false;
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            // The first tap must be possible now, while the second one below may also use tiles
            // that the first uncovers.
            if (!tiles[i].clickable || !IsCandidate(i)) continue;
            DockCounts after = start;
            std::vector<int> taken = Tap(i, after);
            int value = Value(after, taken);
            double score = value;
            if (!after.lost)
            {
                // Uncovered and Value read these marks, so they must be set before the second look
                // and reset before the next tile is weighed.
                for (int t : taken)
                    gone[size_t(t)] = true;
                std::optional<int> next;
                for (size_t j = 0; j < tiles.size(); ++j)
                {
                    if (!IsCandidate(j)) continue;
                    // Copied from `after`, so matches of the first tap count again in the second
                    // value. A match now is worth 100 + 60, a match only on the next tap 60, which
                    // favours matching early.
                    DockCounts second = after;
                    std::vector<int> alsoTaken = Tap(j, second);
                    int nextValue = Value(second, alsoTaken);
                    if (!next || nextValue > *next) next = nextValue;
                }
                for (int t : taken)
                    gone[size_t(t)] = false;
                // With no tile left to follow, the first value stands alone.
                if (next) score += NEXT_TAP_WEIGHT * *next;
            }
            // The strict comparison leaves ties with the lower index.
            if (!best || score > bestScore)
            {
                best = i;
                bestScore = score;
                // With a capacity of 7, five tiles after the tap is safe, and six is safe only if
                // the tap made a match.
                bestSafe = !after.lost && (after.matches > 0 || after.capacity - after.size >= 2);
            }
        }
        return {best, bestSafe};
    }

private:
    bool Uncovered(size_t i) const
    {
        return std::all_of(tiles[i].coveredBy.begin(), tiles[i].coveredBy.end(),
                           [this](int c) { return gone[size_t(c)]; });
    }

    // A tap on it would be taken now or, once the tiles marked gone have left, would be.
    bool IsCandidate(size_t i) const
    {
        const BoardTileView& tile = tiles[i];
        if (gone[i] || tile.closed) return false;
        // When both halves of a linked pair are free, only the lower index is weighed, since
        // either tap sends the same two tiles.
        if (tile.partner >= 0 && size_t(tile.partner) < i && IsLinkFree(size_t(tile.partner))) return false;
        return tile.clickable || (Uncovered(i) && (tile.partner < 0 || IsLinkFree(size_t(tile.partner))));
    }

    bool IsLinkFree(size_t partner) const
    {
        return !gone[partner] && (tiles[partner].clickable || Uncovered(partner));
    }

    // Plays a tap on `i` into `dock`; returns the tiles it sends.
    std::vector<int> Tap(size_t i, DockCounts& dock) const
    {
        const BoardTileView& tile = tiles[i];
        if (tile.partner < 0)
        {
            dock.Add(tile.kind);
            return {int(i)};
        }
        int first = int(i), second = tile.partner;
        const int partnerKind = tiles[size_t(second)].kind;
        // The tapped tile goes first unless only its partner completes a match. Take 6 of 7 slots
        // used, two of them of the partner's kind: the tapped tile first would fill the dock,
        // while the partner first drops it to 4 and the tapped tile makes 5.
        if (!(tile.kind >= 0 && dock.Count(tile.kind) == 2) && partnerKind >= 0 &&
            dock.Count(partnerKind) == 2)
            std::swap(first, second);
        dock.Add(tiles[size_t(first)].kind);
        dock.Add(tiles[size_t(second)].kind);
        return {first, second};
    }

    // How good the dock and the board are after `taken` went in.
    int Value(const DockCounts& dock, const std::vector<int>& taken) const
    {
        if (dock.lost) return LOSS;
        // Five tiles in a dock of 7 without a match give -40 - 30 = -70; four give only -32, as
        // three slots are still free.
        int value = dock.matches * MATCH - dock.size * PER_DOCK_TILE;
        if (dock.capacity - dock.size <= 2) value -= NEAR_FULL;
        auto isTaken = [&taken](int t) { return std::find(taken.begin(), taken.end(), t) != taken.end(); };
        std::vector<std::pair<int, int>> inSight; // kind, free tiles after the tap
        for (size_t j = 0; j < tiles.size(); ++j)
        {
            const BoardTileView& tile = tiles[j];
            // `taken` is passed separately because those tiles are not marked in `gone` while
            // their own tap is valued.
            if (gone[j] || isTaken(int(j)) || tile.kind < 0) continue;
            bool uncovered = std::all_of(tile.coveredBy.begin(), tile.coveredBy.end(),
                                         [&](int c) { return gone[size_t(c)] || isTaken(c); });
            if (!uncovered) continue;
            // `clickable` describes the board before any weighed tap, so an open tile that is now
            // uncovered but was not clickable counts as freed.
            if (!tile.clickable && !tile.closed) value += PER_FREED_TILE;
            if (tile.closed) continue;
            auto found = std::find_if(inSight.begin(), inSight.end(),
                                      [&tile](const auto& k) { return k.first == tile.kind; });
            if (found == inSight.end())
                inSight.push_back({tile.kind, 1});
            else
                ++found->second;
        }
        // One tile in the dock and two of its kind free on the board reach 3 and earn the bonus.
        // Hidden tiles in the dock are skipped because their kind is unknown.
        for (const auto& [kind, count] : dock.counts)
        {
            if (kind < 0) continue;
            auto found = std::find_if(inSight.begin(), inSight.end(),
                                      [wanted = kind](const auto& k) { return k.first == wanted; });
            if (found != inSight.end() && count + found->second >= 3) value += PER_COMPLETABLE_KIND;
        }
        return value;
    }

    const std::vector<BoardTileView>& tiles;
    std::vector<bool> gone; // tiles taken by the tap being weighed
    DockCounts start;
};
} // namespace

std::optional<size_t> AutoplayPolicy::Choose(const std::vector<BoardTileView>& tiles,
                                             const std::vector<int>& dockKinds, int dockCapacity)
{
    return Assess(tiles, dockKinds, dockCapacity).choice;
}

AutoplayPolicy::Plan AutoplayPolicy::Assess(const std::vector<BoardTileView>& tiles,
                                            const std::vector<int>& dockKinds, int dockCapacity)
{
    return Planner(tiles, dockKinds, dockCapacity).Choose();
}

std::optional<PUType> AutoplayPolicy::ChoosePowerUp(const PowerUpOptions& options)
{
    if (options.hint) return PUType::Hint;
    if (options.extraSlot) return PUType::ExtraSlot;
    if (options.undo) return PUType::Undo;
    if (options.shuffle) return PUType::Shuffle;
    return std::nullopt;
}

} // namespace Orchardine
