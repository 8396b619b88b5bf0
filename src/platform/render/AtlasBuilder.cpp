#include "platform/render/AtlasBuilder.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_rect_pack.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <stdexcept>

namespace Orchardine::Platform
{
namespace
{
// Copies `image` into `page` at (x, y), repeating its edge pixels `pad` pixels outward.
void Blit(std::vector<std::uint8_t>& page, int pageWidth, const ImageFile::Image& image, int x, int y,
          int pad)
{
    for (int row = -pad; row < image.height + pad; ++row)
    {
        int srcRow = std::clamp(row, 0, image.height - 1);
        for (int col = -pad; col < image.width + pad; ++col)
        {
            int srcCol = std::clamp(col, 0, image.width - 1);
            const std::uint8_t* src = &image.rgba[(static_cast<size_t>(srcRow) * image.width + srcCol) * 4];
            std::uint8_t* dst = &page[(static_cast<size_t>(y + row) * pageWidth + x + col) * 4];
            std::copy(src, src + 4, dst);
        }
    }
}
} // namespace

AtlasBuilder::Result AtlasBuilder::Build(std::vector<Entry> entries, const Settings& settings)
{
    if (settings.pageSize <= 0 || settings.padding < 0)
        throw std::invalid_argument("AtlasBuilder: bad settings");
    Result result;
    result.sprites.resize(entries.size());
    const int pad = settings.padding;
    const int margin = (pad + 1) / 2; // edge repeat around each picture; two neighbours share `pad`

    std::vector<size_t> pending;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& image = entries[i].image;
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
            throw std::invalid_argument("AtlasBuilder: picture '" + entries[i].name +
                                        "' has no valid pixels");
        bool tooLarge = image.width > settings.ownTextureAbove || image.height > settings.ownTextureAbove ||
                        image.width + 2 * margin > settings.pageSize ||
                        image.height + 2 * margin > settings.pageSize;
        if (tooLarge)
        {
            auto& e = entries[i];
            auto texture = Texture::FromRgba(image.width, image.height, e.image.rgba, e.name);
            result.ownTextures.push_back(texture);
            result.sprites[i] =
                std::make_shared<const Sprite>(e.name, texture, PixelRect{0, 0, image.width, image.height},
                                               e.pivot, e.pixelsPerUnit, e.border);
        }
        else
        {
            pending.push_back(i);
        }
    }

    while (!pending.empty())
    {
        std::vector<stbrp_rect> rects(pending.size());
        for (size_t k = 0; k < pending.size(); ++k)
        {
            const auto& image = entries[pending[k]].image;
            rects[k].id = static_cast<int>(k);
            rects[k].w = image.width + 2 * margin;
            rects[k].h = image.height + 2 * margin;
        }
        stbrp_context context;
        std::vector<stbrp_node> nodes(static_cast<size_t>(settings.pageSize));
        stbrp_init_target(&context, settings.pageSize, settings.pageSize, nodes.data(),
                          static_cast<int>(nodes.size()));
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

        int usedWidth = 1, usedHeight = 1;
        for (const auto& rect : rects)
            if (rect.was_packed)
            {
                usedWidth = std::max(usedWidth, rect.x + rect.w);
                usedHeight = std::max(usedHeight, rect.y + rect.h);
            }
        std::vector<std::uint8_t> pixels(static_cast<size_t>(usedWidth) * usedHeight * 4, 0);
        std::vector<size_t> left;
        std::vector<std::pair<size_t, PixelRect>> placed;
        for (const auto& rect : rects)
        {
            size_t index = pending[static_cast<size_t>(rect.id)];
            if (!rect.was_packed)
            {
                left.push_back(index);
                continue;
            }
            const auto& image = entries[index].image;
            Blit(pixels, usedWidth, image, rect.x + margin, rect.y + margin, margin);
            placed.push_back({index, PixelRect{rect.x + margin, rect.y + margin, image.width, image.height}});
        }
        if (placed.empty()) throw std::logic_error("AtlasBuilder: a picture fits no page");
        std::string pageName = settings.pageName + "_" + std::to_string(result.pages.size());
        auto page = Texture::FromRgba(usedWidth, usedHeight, std::move(pixels), pageName);
        result.pages.push_back(page);
        for (const auto& [index, rect] : placed)
        {
            const auto& e = entries[index];
            result.sprites[index] =
                std::make_shared<const Sprite>(e.name, page, rect, e.pivot, e.pixelsPerUnit, e.border);
        }
        pending = std::move(left);
    }
    return result;
}

} // namespace Orchardine::Platform
