#pragma once

#include "core/particles/Particle.h"

#include <vector>

namespace Orchardine
{

// The effects the game plays, built in code from the particle sprites. Each is a root object with
// one or more particle systems, drawn above the board (sorting layer 1). The tile effects' names are
// the ones the level database's effect entries give as their "particle".
class GameParticles
{
public:
    static constexpr const char* SLOT_HIGHLIGHT = "Slot Highlight";
    static constexpr const char* CRATE_BREAK = "crate_break";
    static constexpr const char* ICE_HIT = "ice_hit";
    static constexpr const char* LINK_PICK_UP = "link_pickup";
    static constexpr int SORTING_LAYER = 1;

    // A fountain of golden sparks along the effect's +z (the game turns it to point up) with a flash,
    // where three alike have matched.
    static Particle SlotHighlight();
    // Wood chips thrown out and falling, with a puff of dust.
    static Particle CrateBreak();
    // Ice shards and a cold glint.
    static Particle IceHit();
    // A ring and sparkles widening where a linked tile is picked up.
    static Particle LinkPickUp();
    // All of the above, for the particles controller's authored list.
    static std::vector<Particle> All();
};

} // namespace Orchardine
