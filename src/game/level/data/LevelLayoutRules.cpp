/*
 * Checks one level's layout and returns what it finds as a list of field paths with messages,
 * empty when the level keeps the rules. Check runs CheckShape first and adds the count of filled
 * cells. CheckShape goes from single layers to the sizes between them, and compares those sizes
 * only once every layer has proved rectangular. Nothing is thrown or changed here; the caller
 * decides what a problem leads to.
 */
#include "game/level/data/LevelLayoutRules.h"

#include <cstdlib>

namespace Orchardine
{

namespace
{

std::string LayerPath(int layer)
{
    return "layers[" + std::to_string(layer) + "]";
}

// Rows of equal, non-zero length; false when the layer has no usable size.
bool CheckRows(const Layer& layer, int index, std::vector<LayoutProblem>& problems)
{
    if (layer.rows.empty())
    {
        problems.push_back({LayerPath(index) + ".rows", "a layer needs at least one row"});
        return false;
    }
    const int width = layer.rows[0].AmountOfCells();
    if (width == 0)
    {
        problems.push_back({LayerPath(index) + ".rows[0]", "a row needs at least one cell"});
        return false;
    }
    // Row 0 sets the width for the layer. The loop does not stop at the first mismatch, so each
    // differing row gets its own message.
    bool even = true;
    for (int y = 1; y < layer.AmountOfRows(); ++y)
    {
        const int cells = layer.rows[static_cast<std::size_t>(y)].AmountOfCells();
        if (cells != width)
        {
            problems.push_back({LayerPath(index) + ".rows[" + std::to_string(y) + "]",
                                "has " + std::to_string(cells) + " cells but row 0 of the layer has " +
                                    std::to_string(width)});
            even = false;
        }
    }
    return even;
}

} // namespace

int LevelLayoutRules::Width(const Layer& layer)
{
    // Looks at row 0 alone, so the result stands for the whole layer only when CheckRows has
    // accepted it. A layer without rows counts as 0 wide.
    return layer.rows.empty() ? 0 : layer.rows[0].AmountOfCells();
}

int LevelLayoutRules::Height(const Layer& layer)
{
    return layer.AmountOfRows();
}

std::string LevelLayoutRules::SizeText(const Layer& layer)
{
    return std::to_string(Width(layer)) + "x" + std::to_string(Height(layer));
}

std::vector<LayoutProblem> LevelLayoutRules::CheckShape(const LevelData& level)
{
    std::vector<LayoutProblem> problems;
    const int n = level.AmountOfLayers();
    if (n < 2)
    {
        problems.push_back({"layers", "a level needs at least two layers, found " + std::to_string(n)});
        // Without layers, back() below would be undefined. A single layer goes on, so its rows,
        // cells and declared size are still checked.
        if (n == 0) return problems;
    }

    bool rowsEven = true;
    for (int l = 0; l < n; ++l)
        rowsEven = CheckRows(level.layers[static_cast<std::size_t>(l)], l, problems) && rowsEven;

    const Layer& bottom = level.layers.back();
    // A bottom layer without rows has been reported already and has no size to compare with.
    if (!bottom.rows.empty() && level.bottomLayerWidth != Width(bottom))
        problems.push_back({"bottomLayerWidth", "is " + std::to_string(level.bottomLayerWidth) +
                                                    " but the bottom layer is " +
                                                    std::to_string(Width(bottom)) + " cells wide"});
    if (!bottom.rows.empty() && level.bottomLayerHeight != Height(bottom))
        problems.push_back({"bottomLayerHeight", "is " + std::to_string(level.bottomLayerHeight) +
                                                     " but the bottom layer is " +
                                                     std::to_string(Height(bottom)) + " rows high"});

    if (rowsEven && n >= 2)
    {
        // The layer at distance 1 from the bottom is the model for all layers at an odd distance.
        const Layer& odd = level.layers[static_cast<std::size_t>(n - 2)];
        const int dw = Width(odd) - Width(bottom);
        const int dh = Height(odd) - Height(bottom);
        // Width and height must change by the same 1 or -1. Above a 10x10 bottom layer 9x9 and
        // 11x11 pass, while 11x9 fails because dw is 1 and dh is -1.
        if (std::abs(dw) != 1 || dh != dw)
            problems.push_back(
                {LayerPath(n - 2), "is " + SizeText(odd) + " and the bottom layer " + SizeText(bottom) +
                                       ": the two sizes must differ by one cell in width and in "
                                       "height, both larger or both smaller"});
        for (int l = n - 3; l >= 0; --l)
        {
            const Layer& layer = level.layers[static_cast<std::size_t>(l)];
            // Parity counts from the bottom, not from index 0. With n = 5, layer 2 is at distance
            // 2 and must match layer 4, while layer 1 is at distance 3 and must match layer 3.
            // Comparing with a model instead of a neighbour keeps one wrong layer from causing a
            // second message.
            const bool even = (n - 1 - l) % 2 == 0;
            const Layer& model = even ? bottom : odd;
            if (Width(layer) != Width(model) || Height(layer) != Height(model))
                problems.push_back(
                    {LayerPath(l),
                     "is " + SizeText(layer) + " but must be " + SizeText(model) +
                         (even ? " like the bottom layer" : " like layer " + std::to_string(n - 2)) +
                         " (layers alternate between two sizes)"});
        }
    }

    // Uses each row's own cell count, so it also works on layers whose rows are uneven.
    for (int l = 0; l < n; ++l)
    {
        const Layer& layer = level.layers[static_cast<std::size_t>(l)];
        for (int y = 0; y < layer.AmountOfRows(); ++y)
        {
            const LayerRow& row = layer.rows[static_cast<std::size_t>(y)];
            for (int x = 0; x < row.AmountOfCells(); ++x)
            {
                const CellData& cell = row.cells[static_cast<std::size_t>(x)];
                if (!cell.isFilled && cell.effect != TileEffectType::None)
                    problems.push_back({LayerPath(l) + ".rows[" + std::to_string(y) + "]",
                                        "cell " + std::to_string(x) + " has the effect " +
                                            ToString(cell.effect) + " but no tile"});
            }
        }
    }

    // The value is checked only while the timer is enabled; a disabled one may hold anything.
    if (level.timer.enabled && level.timer.value <= 0)
        problems.push_back({"timer.value", "a countdown needs a positive number of seconds, found " +
                                               std::to_string(level.timer.value)});
    return problems;
}

std::vector<LayoutProblem> LevelLayoutRules::Check(const LevelData& level)
{
    std::vector<LayoutProblem> problems = CheckShape(level);
    const int filled = level.GetAmountOfFilledCells();
    // Zero is a multiple of 3 and would pass the next test, so it has its own branch. 63 filled
    // cells make 21 sets; 62 leave a remainder of 2, which SetsAmount would silently drop.
    if (filled == 0)
        problems.push_back({"layers", "the level has no filled cells"});
    else if (filled % 3 != 0)
        problems.push_back(
            {"layers", "has " + std::to_string(filled) + " filled cells, not a multiple of 3"});
    return problems;
}

} // namespace Orchardine
