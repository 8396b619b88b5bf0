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
constexpr int KINDS = 5;

// Paints a picture from a function of the pixel centre in [-1, 1]² giving (grey, alpha).
ImageFile::Image Paint(int width, int height, const std::function<std::pair<float, float>(float, float)>& shade)
{
    ImageFile::Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float u = (x + 0.5f) / width * 2.0f - 1.0f;
            float v = 1.0f - (y + 0.5f) / height * 2.0f;
            auto [grey, alpha] = shade(u, v);
            auto byte = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = byte(grey);
            p[3] = byte(alpha);
        }
    return image;
}

ImageFile::Image PaintKind(ParticleSprites::Kind kind)
{
    using Kind = ParticleSprites::Kind;
    switch (kind)
    {
    case Kind::Glow:
        return Paint(32, 32, [](float u, float v) {
            float r = std::sqrt(u * u + v * v);
            float a = std::max(0.0f, 1.0f - r);
            return std::pair{1.0f, a * a * (3.0f - 2.0f * a)};
        });
    case Kind::Spark:
        return Paint(32, 32, [](float u, float v) {
            float r = std::sqrt(u * u + v * v);
            float core = std::max(0.0f, 1.0f - r * 2.2f);
            float arms = std::max(std::max(0.0f, 1.0f - std::fabs(u) * 9.0f) * std::max(0.0f, 1.0f - std::fabs(v)),
                                  std::max(0.0f, 1.0f - std::fabs(v) * 9.0f) * std::max(0.0f, 1.0f - std::fabs(u)));
            return std::pair{1.0f, std::min(1.0f, core * 1.5f + arms)};
        });
    case Kind::Splinter:
        return Paint(24, 10, [](float u, float v) {
            // Lighter along the top edge, grain lines along its length, tapered ends.
            float grain = 0.82f + 0.12f * std::sin(v * 9.0f + u * 1.5f) + 0.18f * std::max(0.0f, v);
            float taper = 1.0f - std::max(0.0f, std::fabs(u) - 0.75f) * 4.0f * (0.5f + 0.5f * std::fabs(v));
            float edge = std::min(1.0f, (1.0f - std::fabs(v)) * 5.0f);
            return std::pair{grain, std::clamp(taper, 0.0f, 1.0f) * edge};
        });
    case Kind::Shard:
        return Paint(16, 20, [](float u, float v) {
            float d = std::fabs(u) + std::fabs(v) * 0.8f; // a tall diamond
            float alpha = std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);
            float facet = u + v > 0 ? 1.0f : 0.78f; // two faces in different light
            return std::pair{facet, alpha * 0.95f};
        });
    case Kind::Ring:
        return Paint(48, 48, [](float u, float v) {
            float r = std::sqrt(u * u + v * v);
            float band = std::max(0.0f, 1.0f - std::fabs(r - 0.8f) * 9.0f);
            return std::pair{1.0f, band};
        });
    }
    return Paint(1, 1, [](float, float) { return std::pair{1.0f, 1.0f}; });
}

std::array<SpritePtr, KINDS>& Painted()
{
    static std::array<SpritePtr, KINDS> sprites;
    if (!sprites[0])
    {
        std::vector<AtlasBuilder::Entry> entries;
        for (int k = 0; k < KINDS; ++k)
        {
            auto kind = static_cast<ParticleSprites::Kind>(k);
            AtlasBuilder::Entry entry;
            entry.name = ParticleSprites::Name(kind);
            entry.image = PaintKind(kind);
            entry.pixelsPerUnit = 32.0f;
            entries.push_back(std::move(entry));
        }
        AtlasBuilder::Settings settings;
        settings.pageSize = 256;
        settings.pageName = "particles";
        auto built = AtlasBuilder::Build(std::move(entries), settings);
        for (int k = 0; k < KINDS; ++k) sprites[static_cast<size_t>(k)] = built.sprites[static_cast<size_t>(k)];
    }
    return sprites;
}
} // namespace

const char* ParticleSprites::Name(Kind kind)
{
    switch (kind)
    {
    case Kind::Glow: return "particles/glow";
    case Kind::Spark: return "particles/spark";
    case Kind::Splinter: return "particles/splinter";
    case Kind::Shard: return "particles/shard";
    case Kind::Ring: return "particles/ring";
    }
    return "particles/glow";
}

SpritePtr ParticleSprites::Get(Kind kind)
{
    if (SpritePtr authored = SpriteRegistry::Find(Name(kind))) return authored;
    return Painted()[static_cast<size_t>(kind)];
}

} // namespace Orchardine
