#pragma once

#include <glm/vec2.hpp>

namespace Orchardine
{

struct LevelData;

// The two alternating layer sizes of a level, in cells. Counted from the bottom, layers of parity 0
// (the bottom layer, the third from the bottom, ...) have the bottom layer's size, the others the
// size of the layer above the bottom one.
struct LayerSizes
{
    glm::ivec2 even{0, 0};
    glm::ivec2 odd{0, 0};
    // The even width is greater than the odd width (heights are not compared).
    bool isEvenLayerBigger = false;

    static LayerSizes Of(const LevelData& level);
    // (count − 1 − layer) mod 2.
    static int Parity(int layer, int layerCount) { return (layerCount - 1 - layer) % 2 == 0 ? 0 : 1; }

    glm::ivec2 SizeOf(int layer, int layerCount) const { return Parity(layer, layerCount) == 0 ? even : odd; }
};

} // namespace Orchardine
