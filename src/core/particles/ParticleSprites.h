#pragma once

#include "platform/render/Sprite.h"

namespace Orchardine
{

// The few small pictures the game's effects are built from, painted in code into one atlas page
// (so that every effect draws with the same texture), white or grey so that the effects tint them.
// A sprite registered as "particles/glow", "particles/spark", ... replaces the painted one.
class ParticleSprites
{
public:
    enum class Kind
    {
        Glow,     // soft round light
        Spark,    // four-pointed twinkle
        Splinter, // a wood chip with grain
        Shard,    // a faceted ice or glass chip
        Ring      // a thin bright circle
    };

    static Platform::SpritePtr Get(Kind kind);
    static const char* Name(Kind kind);
};

} // namespace Orchardine
