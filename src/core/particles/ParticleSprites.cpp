/*
 * Supplies effect sprites, preferring authored ones from the registry and painting substitutes
 * when one is missing. Painting evaluates a colour function at each pixel, hands all the pictures
 * to the atlas builder together and keeps the resulting sprites in a static array. The numeric
 * value of Kind links these steps, serving as loop counter, entry position and array index. A new
 * kind therefore needs KINDS, PaintKind and Name changed together.
 */
#include "core/particles/ParticleSprites.h"

#include "platform/render/AtlasBuilder.h"
#include "platform/render/SpriteRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Orchardine
{
using namespace Platform;

namespace
{
// Must equal the number of Kind enumerators, which run from 0 without gaps; if it were smaller,
// Painted would index past the array.
constexpr int KINDS = 6;

struct Shade
{
    float r, g, b, a;
};

// Paints a picture from a function of the pixel centre in [-1, 1]² (y up) giving its colour.
ImageFile::Image Paint(int width, int height, const std::function<Shade(float, float)>& shade)
{
    ImageFile::Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Sampling at pixel centres keeps pictures symmetric: at width 32, x = 0 gives
            // -0.96875 and x = 31 gives 0.96875.
            float u = (x + 0.5f) / width * 2.0f - 1.0f;
            // Row 0 is the top of the image, so v is flipped to make it point up.
            float v = 1.0f - (y + 0.5f) / height * 2.0f;
            Shade c = shade(u, v);
            // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 becomes 255.5, which
            // is cut to 255.
            auto byte = [](float f)
            { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    return image;
}

ImageFile::Image PaintKind(ParticleSprites::Kind kind)
{
    using Kind = ParticleSprites::Kind;
    switch (kind)
    {
    case Kind::Glow:
        return Paint(32, 32,
                     [](float u, float v)
                     {
                         float a = std::max(0.0f, 1.0f - std::sqrt(u * u + v * v));
                         // Smooths the linear falloff so that it flattens at the centre and the
                         // rim; halfway out, a = 0.5 gives an alpha of 0.5.
                         return Shade{1, 1, 1, a * a * (3.0f - 2.0f * a)};
                     });
    case Kind::Spark:
        return Paint(32, 32,
                     [](float u, float v)
                     {
                         float r = std::sqrt(u * u + v * v);
                         // The round core ends at a radius of about 0.45, leaving only the arms
                         // beyond it.
                         float core = std::max(0.0f, 1.0f - r * 2.2f);
                         // Each arm reaches about 0.11 to either side of its axis and thins
                         // towards its tip. Taking the larger of the two avoids doubling them
                         // where they cross.
                         float arms = std::max(std::max(0.0f, 1.0f - std::fabs(u) * 9.0f) *
                                                   std::max(0.0f, 1.0f - std::fabs(v)),
                                               std::max(0.0f, 1.0f - std::fabs(v) * 9.0f) *
                                                   std::max(0.0f, 1.0f - std::fabs(u)));
                         return Shade{1, 1, 0.92f, std::min(1.0f, core * 1.5f + arms)};
                     });
    case Kind::Splinter:
        return Paint(24, 10,
                     [](float u, float v)
                     {
                         // Lighter along the top edge, grain along its length, tapered ends.
                         float light =
                             0.85f + 0.1f * std::sin(v * 9.0f + u * 1.5f) + 0.15f * std::max(0.0f, v);
                         // Full up to |u| = 0.75. At the very end it drops to 0.5 on the middle
                         // line but to 0 at the corners, which narrows the chip.
                         float taper = 1.0f - std::max(0.0f, std::fabs(u) - 0.75f) * 4.0f *
                                                  (0.5f + 0.5f * std::fabs(v));
                         // Opaque up to |v| = 0.8, then fading: the top row of the 10 has v = 0.9
                         // and gets half.
                         float edge = std::min(1.0f, (1.0f - std::fabs(v)) * 5.0f);
                         return Shade{0.8f * light, 0.53f * light, 0.28f * light,
                                      std::clamp(taper, 0.0f, 1.0f) * edge};
                     });
    case Kind::Shard:
        return Paint(16, 20,
                     [](float u, float v)
                     {
                         float d = std::fabs(u) + std::fabs(v) * 0.8f; // a tall diamond
                         // Opaque until d = 0.875 and gone at d = 1, which gives the slanted sides
                         // a soft edge.
                         float alpha = std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);
                         float facet = u + v > 0 ? 1.0f : 0.85f; // two faces in different light
                         return Shade{0.74f * facet, 0.9f * facet, 1.0f * facet, alpha * 0.95f};
                     });
    case Kind::Ring:
        return Paint(48, 48,
                     [](float u, float v)
                     {
                         float r = std::sqrt(u * u + v * v);
                         // Brightest at radius 0.8 and gone about 0.11 to either side, so the ring
                         // ends near 0.91 and is not cut by the picture's border.
                         return Shade{1, 1, 1, std::max(0.0f, 1.0f - std::fabs(r - 0.8f) * 9.0f)};
                     });
    case Kind::SlotGlow:
        return Paint(64, 64,
                     [](float u, float v)
                     {
                         // Distance to a rounded square of half size 0.72, glowing most on its outline.
                         float qx = std::max(std::fabs(u) - 0.5f, 0.0f),
                               qy = std::max(std::fabs(v) - 0.5f, 0.0f);
                         // Beyond 0.5 the distance is measured from an inner square and reduced by
                         // the corner radius 0.22. On a straight side, u = 0.72 and v = 0 give d =
                         // 0, the outline.
                         float d = std::sqrt(qx * qx + qy * qy) - 0.22f;
                         float line = std::max(0.0f, 1.0f - std::fabs(d) * 12.0f);
                         // The fill is a constant 0.35 inside and fades from that same value
                         // outside, reaching 0 at d of about 0.12, so no step shows at the
                         // outline.
                         float inside = d < 0 ? 0.35f : std::max(0.0f, 0.35f - d * 3.0f);
                         return Shade{1.0f, 0.95f, 0.55f, std::min(1.0f, line + inside)};
                     });
    }
    // Reached only by a value outside the enumeration, which gets a single white pixel.
    return Paint(1, 1, [](float, float) { return Shade{1, 1, 1, 1}; });
}

std::array<SpritePtr, KINDS>& PaintedSprites()
{
    static std::array<SpritePtr, KINDS> sprites;
    // The first slot stands for the whole set, because one pass fills all of them.
    if (!sprites[0])
    {
        std::vector<AtlasBuilder::Entry> entries;
        for (int k = 0; k < KINDS; ++k)
        {
            auto kind = static_cast<ParticleSprites::Kind>(k);
            AtlasBuilder::Entry entry;
            entry.name = std::string("painted/") + ParticleSprites::Name(kind);
            entry.image = PaintKind(kind);
            entry.pixelsPerUnit = 32.0f;
            entries.push_back(std::move(entry));
        }
        AtlasBuilder::Settings settings;
        settings.pageSize = 256;
        settings.pageName = "particles";
        auto built = AtlasBuilder::Build(std::move(entries), settings);
        // Results are read by entry index, so the builder's sprite k has to belong to Kind k.
        for (int k = 0; k < KINDS; ++k)
            sprites[static_cast<size_t>(k)] = built.sprites[static_cast<size_t>(k)];
    }
    return sprites;
}
} // namespace

const char* ParticleSprites::Name(Kind kind)
{
    switch (kind)
    {
    case Kind::Glow:
        return "effects/particle_glow";
    case Kind::Spark:
        return "effects/particle_spark";
    case Kind::Splinter:
        return "effects/particle_wood";
    case Kind::Shard:
        return "effects/particle_ice";
    case Kind::Ring:
        return "effects/particle_ring";
    case Kind::SlotGlow:
        return "effects/slot_highlight";
    }
    return "effects/particle_glow";
}

SpritePtr ParticleSprites::Painted(Kind kind)
{
    return PaintedSprites()[static_cast<size_t>(kind)];
}

SpritePtr ParticleSprites::Get(Kind kind)
{
    // The registry is asked on each call, so no painting happens while the authored sprites are
    // found; a single missing one paints the whole set.
    if (SpritePtr authored = SpriteRegistry::Find(Name(kind))) return authored;
    return Painted(kind);
}

} // namespace Orchardine
