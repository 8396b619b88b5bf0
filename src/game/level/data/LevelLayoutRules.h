#pragma once

#include "game/level/data/LevelData.h"

#include <string>
#include <vector>

namespace Orchardine
{

// One broken rule of a level: the field it concerns ("layers[1].rows[3]") and what is wrong.
struct LayoutProblem
{
    std::string fieldPath;
    std::string problem;
};

// The layout invariants the board relies on, checked on authored levels.
class LevelLayoutRules
{
public:
    // Every broken invariant of the level: at least two layers; rows of a layer of equal length;
    // layers alternating between the bottom layer's size and the size of the layer above it,
    // the two differing by one cell in width and in height the same way; the authored bottom
    // size matching the bottom layer; effects only on filled cells; a positive countdown when it
    // is enabled; and a filled-cell count that is a positive multiple of 3.
    static std::vector<LayoutProblem> Check(const LevelData& level);
    // All of the above except the filled-cell count (for fixed layouts, which count per kind).
    static std::vector<LayoutProblem> CheckShape(const LevelData& level);

    // Width (cells of row 0) and height (rows) of a layer; 0 x 0 for a layer without rows.
    static int Width(const Layer& layer);
    static int Height(const Layer& layer);
    static std::string SizeText(const Layer& layer);
};

} // namespace Orchardine
