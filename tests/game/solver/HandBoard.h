#pragma once

#include "game/level/data/CellData.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/TileData.h"
#include "game/level/solver/DealtBoard.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A board drawn by hand. Layers top first, rows by row index, cells separated by spaces, each cell
// a kind letter and an effect: "A." plain, "A?" hidden, "AC" crate, "AI" ice, "AL" linked, ".."
// empty. Ice takes `iceStages` hits.
class HandBoard
{
public:
    explicit HandBoard(const std::vector<std::vector<std::string>>& layers, int iceStages = 3)
        : iceStages(iceStages)
    {
        for (size_t l = 0; l < layers.size(); ++l)
        {
            Layer layer;
            for (size_t y = 0; y < layers[l].size(); ++y)
            {
                LayerRow row;
                std::istringstream cells(layers[l][y]);
                int x = 0;
                for (std::string cell; cells >> cell; ++x)
                {
                    if (cell.size() != 2) throw std::invalid_argument("bad cell \"" + cell + "\"");
                    CellData data;
                    if (cell[0] != '.')
                    {
                        const char effect = cell[1] == '.' ? '#' : cell[1];
                        if (!CellData::FromSymbol(effect, data) || cell[0] < 'A' || cell[0] > 'Z')
                            throw std::invalid_argument("bad cell \"" + cell + "\"");
                        placements.push_back(
                            {&Kind(cell[0]), ElementPosition(x, int(y), int(l)), data.Effect()});
                    }
                    row.cells.push_back(data);
                }
                layer.rows.push_back(std::move(row));
            }
            level.layers.push_back(std::move(layer));
        }
    }

    // Stacks of tiles side by side, each a column of cells from the top layer down ("A B CI"),
    // two cells apart so that no stack covers another; `topRow` adds cells on the top layer
    // after the stacks (for linked pairs), over nothing.
    static HandBoard Stacks(const std::vector<std::string>& stacks, const std::string& topRow = "",
                            int iceStages = 3)
    {
        std::vector<std::vector<std::string>> columns;
        size_t depth = 1;
        for (const std::string& stack : stacks)
        {
            std::istringstream in(stack);
            columns.emplace_back();
            for (std::string cell; in >> cell;)
                columns.back().push_back(cell.size() == 1 ? cell + "." : cell);
            depth = std::max(depth, columns.back().size());
        }
        std::istringstream top(topRow);
        std::vector<std::string> extra;
        for (std::string cell; top >> cell;)
            extra.push_back(cell);
        std::vector<std::vector<std::string>> layers;
        for (size_t l = 0; l < depth; ++l)
        {
            std::string row;
            for (const auto& column : columns)
                row += (l < column.size() ? column[l] : std::string("..")) + " .. ";
            for (const std::string& cell : extra)
                row += (l == 0 ? cell : std::string("..")) + " ";
            row += "..";
            layers.push_back({row});
        }
        return HandBoard(layers, iceStages);
    }

    DealtBoard Deal() const { return DealtBoard::FromPlacements(level, placements, {}, iceStages); }

    // The tile dealt at (x, y) of `layer`.
    int At(const DealtBoard& board, int x, int y, int layer) const
    {
        return board.TileAt(ElementPosition(x, y, layer));
    }

private:
    static TileData& Kind(char letter)
    {
        static std::vector<TileData> kinds = []
        {
            std::vector<TileData> all;
            for (char c = 'A'; c <= 'Z'; ++c)
                all.emplace_back(std::string(1, c), "", 0, 0);
            return all;
        }();
        return kinds[static_cast<size_t>(letter - 'A')];
    }

    LevelData level;
    std::vector<LevelRepresentation::TilePlacement> placements;
    int iceStages;
};

} // namespace Orchardine::Testing
