#pragma once

#include "platform/render/Sprite.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardine::Platform
{

struct SpriteLoadSettings
{
    int atlasPageSize = 4096;   // largest atlas page, in pixels a side
    int ownTextureAbove = 1200; // a picture wider or taller than this gets a texture of its own (backgrounds)
    int padding = 2;            // pixels between packed pictures (their edges are repeated into it)
    float pixelsPerUnit = 100.0f;
};

// Every sprite of the game by name. `LoadFolder` reads each PNG below a folder, names it by its path
// relative to the folder without the extension ("tiles/apple" for tiles/apple.png) and packs the
// pictures into a few atlas pages, so that a board of many sprites draws in a handful of calls. Only
// the pictures' sizes are read at loading; their pixels are decoded when first drawn.
// An optional "sprites.json" in the folder sets, per name, "pivot" [x, y], "pixelsPerUnit" and
// "border" [left, bottom, right, top]. Main thread only.
class SpriteRegistry
{
public:
    struct LoadReport
    {
        int loaded = 0;
        int pages = 0;                   // atlas pages made (pictures with their own texture excluded)
        std::vector<std::string> errors; // one message per file that could not be used
    };

    // Loads and registers every picture below `folder`; a file that cannot be read is reported
    // (logged as an error and listed) and skipped, the others still load. A name already registered
    // is replaced.
    static LoadReport LoadFolder(const std::filesystem::path& folder,
                                 const SpriteLoadSettings& settings = {});

    // The sprite of that name; also accepts the asset path form "sprites/tiles/apple.png". Unknown
    // names give nullptr and a warning (once per name).
    static SpritePtr Get(std::string_view name);
    // The same without the warning.
    static SpritePtr Find(std::string_view name);
    // Registers a sprite made in code under its name (replacing one of the same name).
    static void Register(SpritePtr sprite);

    static std::vector<std::string> Names();
    static size_t Count();
    // The atlas pages made by LoadFolder so far.
    static std::vector<TexturePtr> AtlasPages();
    static void Clear();

    // "sprites/tiles/apple.png" and "tiles/apple" both give "tiles/apple".
    static std::string NormalizeName(std::string_view name);
};

} // namespace Orchardine::Platform
