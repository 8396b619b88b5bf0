/*
 * Builds the fixed description of a board that BoardState then plays on. Deal draws a random
 * layout and reads the effect data from the database; FromPlacements turns placements into tiles,
 * attaches the effects and works out which tiles cover which. Tile indices follow placing order
 * and tie everything together: partners, blockers and the covering sets all refer to them. Input
 * beyond the fixed limits or outside the level throws instead of giving a partial board.
 */
#include "game/level/solver/DealtBoard.h"

#include "game/level/board/CoveringRule.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/LevelDatabase.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace Orchardine
{

DealtBoard DealtBoard::Deal(const LevelDatabase& database, int levelIndex)
{
    const LevelData* level = database.GetLevel(levelIndex);
    if (!level) throw std::out_of_range("DealtBoard::Deal: no level index " + std::to_string(levelIndex));
    std::vector<LevelRepresentation::TilePlacement> placements =
        LevelRepresentation::DrawLayout(*level, database.AvailableForLevel(levelIndex));
    int iceStages = 1;
    // Ice with no pictures still needs one hit, and with several ice entries the last one counts.
    for (const TileEffectEntry& entry : database.TileEffects())
        if (entry.effectType == TileEffectType::Ice)
            iceStages = std::max(1, static_cast<int>(entry.pictures.size()));
    auto hasEffect = [&database](TileEffectType type)
    {
        const auto& entries = database.TileEffects();
        return std::any_of(entries.begin(), entries.end(),
                           [type](const TileEffectEntry& entry) { return entry.effectType == type; });
    };
    return FromPlacements(*level, placements, hasEffect, iceStages);
}

DealtBoard DealtBoard::FromPlacements(const LevelData& level,
                                      const std::vector<LevelRepresentation::TilePlacement>& placements,
                                      const std::function<bool(TileEffectType)>& hasEffect, int iceStages)
{
    // TileSet has one bit per tile, so a larger board could not be represented.
    if (placements.size() > static_cast<size_t>(MAX_TILES))
        throw std::length_error("DealtBoard: " + std::to_string(placements.size()) + " tiles, at most " +
                                std::to_string(MAX_TILES));
    DealtBoard board;
    board.sizes = LayerSizes::Of(level);
    board.layerCount = level.AmountOfLayers();
    // BoardState packs hits + 1 into four bits. Closed ice has at most 13 hits under this limit,
    // so the stored value stays at 14 or below.
    if (iceStages > MAX_ICE_STAGES)
        throw std::length_error("DealtBoard: ice of " + std::to_string(iceStages) + " stages, at most " +
                                std::to_string(MAX_ICE_STAGES));
    board.iceStages = std::max(1, iceStages);
    std::map<const TileData*, int> kinds;
    std::vector<TileEffectType> authored;
    for (const auto& placement : placements)
    {
        // Kinds are told apart by pointer and numbered by first appearance; emplace keeps the
        // number of a kind already seen. Placements A, B, A, C get 0, 1, 0, 2.
        auto [entry, added] = kinds.emplace(placement.kind, static_cast<int>(kinds.size()));
        Tile tile;
        tile.position = placement.position;
        tile.kind = entry->second;
        board.tiles.push_back(tile);
        authored.push_back(placement.effect);
    }
    board.kindCount = static_cast<int>(kinds.size());
    board.AttachEffects(authored, hasEffect);
    board.Relate();
    return board;
}

// A linear search, usable before Relate has built its cell grid; AttachEffects relies on that.
int DealtBoard::TileAt(const ElementPosition& position) const
{
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].position.EqualsWithLayer(position)) return static_cast<int>(i);
    return -1;
}

// As the board attaches them: in placing order, each tile dropping the effect it had (a link drops
// from both of its tiles) before it takes the new one; a link then picks its partner uniformly among
// the tiles beside it (up, right, down, left), which drops its own effect, or is dropped without one.
void DealtBoard::AttachEffects(const std::vector<TileEffectType>& authored,
                               const std::function<bool(TileEffectType)>& hasEffect)
{
    // Clears both ends of a link, so that no tile keeps a partner that does not point back.
    auto drop = [this](int i)
    {
        Tile& tile = tiles[static_cast<size_t>(i)];
        if (tile.effect == TileEffectType::Link && tile.partner >= 0)
        {
            Tile& other = tiles[static_cast<size_t>(tile.partner)];
            other.effect = TileEffectType::None;
            other.partner = -1;
            other.linkOwner = false;
        }
        tile.effect = TileEffectType::None;
        tile.partner = -1;
        tile.linkOwner = false;
    };

    for (size_t i = 0; i < authored.size(); ++i)
    {
        const TileEffectType type = authored[i];
        // A skipped entry leaves the tile as it is, so a link received from an earlier neighbour
        // survives. An empty hasEffect lets every effect through.
        if (type == TileEffectType::None || (hasEffect && !hasEffect(type))) continue;
        const int self = static_cast<int>(i);
        // Later tiles win. If tile 0 is a link that picked tile 1, and tile 1 is authored as a
        // crate, this drops the link from both: tile 1 becomes a crate and tile 0 ends up plain.
        drop(self);
        tiles[i].effect = type;
        if (type != TileEffectType::Link) continue;

        const ElementPosition at = tiles[i].position;
        std::vector<int> beside;
        for (const ElementPosition& cell :
             {at.UpNeighbourPos(), at.RightNeighbourPos(), at.BottomNeighbourPos(), at.LeftNeighbourPos()})
            if (int j = TileAt(ElementPosition(cell, at.layerId)); j >= 0) beside.push_back(j);
        if (beside.empty())
        {
            drop(self);
            continue;
        }
        const int partner =
            beside[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(beside.size())))];
        // When the partner already belongs to another link, that link's other tile loses its
        // effect too. The drop also leaves the partner's linkOwner false, so a pair has one owner.
        drop(partner);
        tiles[i].partner = partner;
        tiles[i].linkOwner = true;
        Tile& other = tiles[static_cast<size_t>(partner)];
        other.effect = TileEffectType::Link;
        other.partner = self;
    }

    // Blockers are numbered only after the last effect is attached, since a later link can still
    // remove a crate or ice. The index selects a hit counter in BoardState, which has room for
    // MAX_BLOCKERS.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].effect == TileEffectType::Crate || tiles[i].effect == TileEffectType::Ice)
        {
            if (blockers.size() == static_cast<size_t>(MAX_BLOCKERS))
                throw std::length_error("DealtBoard: more than " + std::to_string(MAX_BLOCKERS) +
                                        " crate and ice tiles");
            tiles[i].blocker = static_cast<int>(blockers.size());
            blockers.push_back(static_cast<int>(i));
        }
}

void DealtBoard::Relate()
{
    // Tile index by cell, per layer.
    std::vector<std::vector<int>> cells(static_cast<size_t>(layerCount));
    for (int layer = 0; layer < layerCount; ++layer)
    {
        glm::ivec2 size = sizes.SizeOf(layer, layerCount);
        cells[static_cast<size_t>(layer)].assign(static_cast<size_t>(size.x * size.y), -1);
    }
    // Cells are stored row by row: on a layer 5 wide, cell (2, 3) is entry 17. It returns a
    // reference so that the same lambda both fills and reads the grid, and it checks no bounds.
    auto slot = [&](const ElementPosition& p) -> int&
    {
        glm::ivec2 size = sizes.SizeOf(p.layerId, layerCount);
        return cells[static_cast<size_t>(p.layerId)][static_cast<size_t>(p.y * size.x + p.x)];
    };
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const ElementPosition& p = tiles[i].position;
        const bool onLayer = p.layerId >= 0 && p.layerId < layerCount;
        glm::ivec2 size = onLayer ? sizes.SizeOf(p.layerId, layerCount) : glm::ivec2(0);
        // Must come before the slot call below, which would otherwise index outside the grid.
        if (!onLayer || p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y)
            throw std::out_of_range("DealtBoard: tile at " + p.ToString() + " lies outside the level");
        slot(p) = static_cast<int>(i);
    }

    coveredBy.assign(tiles.size(), TileSet());
    covers.assign(tiles.size(), TileSet());
    // Needs the grid complete, as a covering tile may come later in the list. Both directions are
    // recorded together, so j is in coveredBy[i] exactly when i is in covers[j]. Empty cells hold
    // -1 and are skipped.
    for (size_t i = 0; i < tiles.size(); ++i)
        CoveringRule::AnyCoveringCell(tiles[i].position, sizes, layerCount,
                                      [&](const ElementPosition& cell)
                                      {
                                          if (int j = slot(cell); j >= 0)
                                          {
                                              coveredBy[i].set(static_cast<size_t>(j));
                                              covers[static_cast<size_t>(j)].set(i);
                                          }
                                          return false; // every cell over it
                                      });
}

} // namespace Orchardine
