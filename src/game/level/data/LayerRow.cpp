/*
 * Reads a row from its symbol string, writes it back and answers queries about its cells. Both
 * directions go through CellData's symbol mapping, one character per cell, so a character's place
 * in the string is the cell's x.
 */
#include "game/level/data/LayerRow.h"

#include "core/assets/AssetReader.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardine
{

bool LayerRow::operator[](int i) const
{
    if (i < 0 || i >= AmountOfCells())
        throw std::out_of_range("LayerRow: cell " + std::to_string(i) + " outside a row of " +
                                std::to_string(AmountOfCells()));
    return cells[static_cast<std::size_t>(i)].isFilled;
}

const CellData* LayerRow::GetCell(int i) const
{
    if (i < 0 || i >= AmountOfCells()) return nullptr;
    return &cells[static_cast<std::size_t>(i)];
}

// Counts filled cells whatever their effect: ".#C." gives 2.
int LayerRow::GetAmountOfFilledCells() const
{
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const CellData& c) { return c.isFilled; }));
}

std::string LayerRow::ToText() const
{
    std::string text;
    for (const CellData& cell : cells)
        text += cell.Symbol();
    return text;
}

void ReadAsset(const AssetReader& in, LayerRow& out)
{
    const std::string& text = in.String();
    // Sized up front so that each symbol can be written straight into its own cell; earlier
    // contents of the row are dropped.
    out.cells.assign(text.size(), CellData{});
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!CellData::FromSymbol(text[i], out.cells[i]))
            in.Fail("unknown cell symbol '" + std::string(1, text[i]) + "' at x " + std::to_string(i) +
                    " (expected . # ? C I L)");
}

} // namespace Orchardine
