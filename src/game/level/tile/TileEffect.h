#pragma once

#include "game/level/data/TileEffectType.h"
#include "platform/core/Component.h"

namespace Orchardine
{

class TileBehavior;

// Base of the tile effects: an obstacle or twist attached to a board tile. The database holds one
// component per kind; `ApplyEffect` attaches a copy of it to a tile, and the tile and the level
// controller call the copy's operations at fixed moments.
class TileEffect : public Platform::Component
{
public:
    explicit TileEffect(TileEffectType effectType) : effectType(effectType) {}

    TileEffectType EffectType() const { return effectType; }
    TileBehavior* LinkedTile() const { return linkedTile; }

    // Once per database component at start-up.
    virtual void Init() {}
    // The copy has just been attached to `tileBehavior`.
    virtual void OnCreated(TileBehavior& tileBehavior) = 0;
    // The copy is being removed from `tileBehavior` (which has already dropped its reference).
    virtual void OnDisabled(TileBehavior& tileBehavior) = 0;
    // The tile is going back to its pool.
    virtual void Clear() = 0;
    // The tile's covered state changed (`state` true = uncovered).
    virtual void OnStateChanged(bool /*state*/) {}
    // Asked before a click submits the tile; false when the effect submitted something itself.
    virtual bool BeforeTileSubmitted() { return true; }
    virtual void OnTileSubmitted() {}
    // Some tile (this one included) was marked submitted.
    virtual void OnAnyTileSubmitted() {}
    // Tiles left the board and no board tile can be clicked any more: an effect that locks its
    // tile lets it go, so that the level can go on.
    virtual void OnNoMoveLeft() {}
    // The tile's drawing order changed; `order` is 3k.
    virtual void OnSortingOrderChanged(int /*order*/) {}
    virtual bool IsClickAllowed() { return true; }
    virtual bool IsShuffleAllowed() { return true; }
    // Once per database component when the level controller is destroyed.
    virtual void Unload() {}

    // Called on a database component: copies its node under the tile's visuals and hands the copy
    // to the tile. Returns the copy (none when the component cannot be copied).
    TileEffect* ApplyEffect(TileBehavior& tileBehavior);
    // Removes this copy from its tile.
    void DisableEffect();

protected:
    // A fresh node carrying a fresh copy of this component, with the authored fields copied.
    virtual TileEffect* CloneInto(Platform::GameObject& node) const = 0;

    TileBehavior* linkedTile = nullptr;

private:
    friend class TileBehavior;
    TileEffectType effectType;
};

} // namespace Orchardine
