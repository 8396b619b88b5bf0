#pragma once

#include "game/level/board/LayerSizes.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/data/ElementPosition.h"
#include "game/level/data/TileEffectType.h"

#include <bitset>
#include <functional>
#include <vector>

namespace Orchardine
{

struct LevelData;
class LevelDatabase;

// One dealt board of a level as the solver and the bot's simulation see it: every tile's kind, cell
// and effect once the effects are attached (a link has picked its partner), and which tiles cover
// which, taken from the board's covering rule. Knows what hidden tiles hold.
class DealtBoard
{
public:
    static constexpr int MAX_TILES = 256;
    // Crate and ice tiles whose state the solver keeps, and hits an ice tile may need, at most.
    static constexpr int MAX_BLOCKERS = 32;
    static constexpr int MAX_ICE_STAGES = 14;
    using TileSet = std::bitset<MAX_TILES>;

    struct Tile
    {
        ElementPosition position;
        int kind = 0; // dense index of the kind in the deal
        TileEffectType effect = TileEffectType::None;
        int partner = -1;       // the other tile of a link
        bool linkOwner = false; // the link was authored on this tile (its kind is asked first)
        int blocker = -1;       // index among the crate and ice tiles
    };

    // Deals a board of level `levelIndex` as the game does: the level's kinds, the random layout,
    // then the effects in placing order, a link choosing its partner among the tiles beside it.
    // Effect kinds the database has no entry for are not attached; ice needs as many hits as the
    // database has ice pictures. Draws from the global random generator.
    static DealtBoard Deal(const LevelDatabase& database, int levelIndex);
    // A board from placements (tests, fixed boards); `hasEffect` tells which effect kinds exist.
    static DealtBoard FromPlacements(const LevelData& level,
                                     const std::vector<LevelRepresentation::TilePlacement>& placements,
                                     const std::function<bool(TileEffectType)>& hasEffect, int iceStages);

    const std::vector<Tile>& Tiles() const { return tiles; }
    int Count() const { return static_cast<int>(tiles.size()); }
    int KindCount() const { return kindCount; }
    int IceStages() const { return iceStages; }
    // The crate and ice tiles, by tile index.
    const std::vector<int>& Blockers() const { return blockers; }
    // The tiles over tile i, and the tiles under it, by the covering rule.
    const TileSet& CoveredBy(int i) const { return coveredBy[static_cast<size_t>(i)]; }
    const TileSet& Covers(int i) const { return covers[static_cast<size_t>(i)]; }
    // The tile at a position, or −1.
    int TileAt(const ElementPosition& position) const;

private:
    void AttachEffects(const std::vector<TileEffectType>& authored,
                       const std::function<bool(TileEffectType)>& hasEffect);
    void Relate();

    std::vector<Tile> tiles;
    std::vector<TileSet> coveredBy;
    std::vector<TileSet> covers;
    LayerSizes sizes;
    int layerCount = 0;
    int kindCount = 0;
    int iceStages = 1;
    std::vector<int> blockers;
};

} // namespace Orchardine
