#pragma once

#include "platform/render/Sprite.h"

namespace Orchardine
{

// The few small pictures the game's effects are built from. The authored ones ("effects/particle_glow",
// "effects/particle_spark", "effects/particle_wood", "effects/particle_ice", "effects/slot_highlight")
// are used when the sprite registry has them; otherwise look-alikes painted in code into one atlas
// page stand in, so that the effects always show.
class ParticleSprites
{
public:
    enum class Kind
    {
        Glow,     // soft round light
        Spark,    // four-pointed twinkle
        Splinter, // a wood chip with grain
        Shard,    // a faceted ice chip
        Ring,     // a thin bright circle
        SlotGlow  // a glowing rounded square the size of a dock slot
    };

    static Platform::SpritePtr Get(Kind kind);
    // The authored sprite's name in the registry.
    static const char* Name(Kind kind);
    // The stand-in painted in code.
    static Platform::SpritePtr Painted(Kind kind);
};

} // namespace Orchardine
