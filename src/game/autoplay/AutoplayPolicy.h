#pragma once

#include "modules/power_ups/PUType.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Orchardine
{

// What the autoplay bot sees of one board tile: what a player sees.
struct BoardTileView
{
    int kind = -1;              // -1: hidden, the kind is not shown
    bool clickable = false;     // a tap would be taken: uncovered, and its effect allows it
    bool closed = false;        // a crate or ice that does not open to a tap yet
    int partner = -1;           // the index of the tile it is linked to, which a tap sends along
    int layer = 0;              // 0 is the top
    std::vector<int> coveredBy; // indices of the tiles that stand over it
    glm::vec2 screenPoint{0.0f};
};

// How a sensible player picks the next tile. Each tap that could be taken is played out on the
// dock (a linked pair goes in together, the tile that completes a match first; a hidden tile counts
// as a kind of its own), and so is the best next tap after it among the tiles then free: a tap that
// fills the dock without a match is the last resort, completing a match comes first, then keeping
// the dock empty, pairing kinds whose partners are in sight and uncovering tiles. When no safe tap
// is left, a power-up comes before the dock fills.
class AutoplayPolicy
{
public:
    // The index into `tiles` of the tile to tap, or none when nothing can be tapped.
    static std::optional<size_t> Choose(const std::vector<BoardTileView>& tiles,
                                        const std::vector<int>& dockKinds, int dockCapacity);

    struct Plan
    {
        std::optional<size_t> choice; // as Choose
        // The tap completes a match or leaves two slots free: the dock is not about to fill.
        bool safe = false;
    };
    static Plan Assess(const std::vector<BoardTileView>& tiles, const std::vector<int>& dockKinds,
                       int dockCapacity);

    // The power-ups that would be taken now (owned, unlocked, not busy, and not refused).
    struct PowerUpOptions
    {
        bool hint = false;
        bool extraSlot = false;
        bool undo = false;
        bool shuffle = false;
    };
    // The power-up to use when no safe tap is left: a hint (it makes a match), else the extra slot,
    // an undo, a shuffle; none when none is available.
    static std::optional<PUType> ChoosePowerUp(const PowerUpOptions& options);
};

} // namespace Orchardine
