#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Orchardine
{

// What the autoplay bot sees of one board tile.
struct BoardTileView
{
    int kind = -1;          // -1: hidden, the kind is not shown
    bool clickable = false; // uncovered and allowed
    int layer = 0;          // 0 is the top
    int covers = 0;         // how many lower tiles this one covers
    glm::vec2 screenPoint{0.0f};
};

// How a sensible player picks the next tile: finish a kind already in the dock, then pair one,
// then start a kind of which three are free, else uncover; never fill the dock without a match
// while another choice exists.
class AutoplayPolicy
{
public:
    // The index into `tiles` of the tile to tap, or none when nothing can be tapped.
    static std::optional<size_t> Choose(const std::vector<BoardTileView>& tiles,
                                        const std::vector<int>& dockKinds, int dockCapacity);
};

} // namespace Orchardine
