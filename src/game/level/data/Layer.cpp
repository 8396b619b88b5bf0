/*
 * Gives access to a layer's rows in a throwing and a null-returning form, and sums the filled
 * cells of its rows.
 */
#include "game/level/data/Layer.h"

#include "core/assets/AssetReader.h"

#include <stdexcept>
#include <string>

namespace Orchardine
{

const LayerRow& Layer::operator[](int i) const
{
    if (i < 0 || i >= AmountOfRows())
        throw std::out_of_range("Layer: row " + std::to_string(i) + " outside a layer of " +
                                std::to_string(AmountOfRows()));
    return rows[static_cast<std::size_t>(i)];
}

// For callers that may probe past the edge, such as row -1; the pointer is into rows, so resizing
// that vector invalidates it.
const LayerRow* Layer::GetRow(int i) const
{
    if (i < 0 || i >= AmountOfRows()) return nullptr;
    return &rows[static_cast<std::size_t>(i)];
}

int Layer::GetAmountOfFilledCells() const
{
    int count = 0;
    for (const LayerRow& row : rows)
        count += row.GetAmountOfFilledCells();
    return count;
}

void ReadAsset(const AssetReader& in, Layer& out)
{
    in.Field("rows", out.rows);
}

} // namespace Orchardine
