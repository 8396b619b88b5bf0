#pragma once

#include "platform/render/ImageFile.h"
#include "platform/render/Sprite.h"

#include <string>
#include <vector>

namespace Orchardine::Platform
{

// Packs many pictures into few textures (atlas pages), so that sprites drawn together share a
// texture. Each picture's edge pixels are repeated into the padding around it, so that filtering
// never picks up a neighbour. Pages and own textures are made from sources: a page is put together
// (its pictures read from their files) only when its pixels are first needed, so a run that never
// draws never decodes a picture.
class AtlasBuilder
{
public:
    struct Entry
    {
        std::string name;
        ImageFile::Image image; // the pixels; only the size when `file` is set
        glm::vec2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
        glm::vec4 border{0, 0, 0, 0};
        std::filesystem::path file; // read when the pixels are needed
    };
    struct Settings
    {
        int pageSize = 4096;        // largest page side
        int ownTextureAbove = 1024; // pictures with a larger side get a texture of their own
        int padding = 2;
        std::string pageName = "atlas";
    };
    struct Result
    {
        std::vector<TexturePtr> pages;       // atlas pages, trimmed to what they hold
        std::vector<TexturePtr> ownTextures; // pictures too large for a page
        std::vector<SpritePtr> sprites;      // in the order of the entries
    };

    // Entries are packed in as few pages as fit; every entry gives one sprite.
    static Result Build(std::vector<Entry> entries, const Settings& settings);
};

} // namespace Orchardine::Platform
