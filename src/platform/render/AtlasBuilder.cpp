/*
 * Splits the given pictures into those that get a texture of their own and those packed onto
 * shared pages, and makes one sprite for each. Build checks every entry first, then fills one page
 * per round until no picture is pending. Textures get a source function rather than pixels:
 * PageSource blits its pictures together when called, and OwnSource hands over a single picture.
 * Both go through Picture, which hides whether the pixels are in memory or in a file. Build moves
 * the pixels out of the entries into these sources, so sizes are read before each move.
 */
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
// A picture's pixels: its own, or decoded from its file (checked against the size it was listed
// with). Empty, with the reason in `error`, when the file cannot be read.
struct Picture
{
    ImageFile::Image image;
    // Empty means that `image` holds the pixels; otherwise `image` gives only the expected size.
    std::filesystem::path file;

    // The result points into `image` or into `decoded`, so it lasts only as long as both stay
    // alive and unchanged.
    const std::uint8_t* Pixels(PixelBuffer& decoded, std::string& error) const
    {
        if (file.empty()) return image.rgba.data();
        int width = 0, height = 0;
        if (!ImageFile::ReadPixels(file, decoded, width, height, error)) return nullptr;
        // The sprite rectangles were fixed from the listed size, so a file of another size would
        // not fit the space kept for it.
        if (width == image.width && height == image.height) return decoded.data();
        error = file.string() + ": the picture changed size since it was listed";
        return nullptr;
    }
};

struct Placed
{
    Picture picture;
    int x, y; // where the picture's top left lands on the page
};

// Copies a picture into `page` at (x, y), repeating its edge pixels `pad` pixels outward.
void Blit(PixelBuffer& page, int pageWidth, const std::uint8_t* rgba, int width, int height, int x, int y,
          int pad)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = -pad; row < height + pad; ++row)
    {
        // Clamping makes rows above and below the picture reuse its first and last row: with
        // height 10 and pad 1, row -1 reads row 0 and row 10 reads row 9.
        const std::uint8_t* src = rgba + static_cast<size_t>(std::clamp(row, 0, height - 1)) * rowBytes;
        // The caller must leave `pad` free pixels on every side, as the copies below write to the
        // left of `dst` and above y.
        std::uint8_t* dst = page.data() + (static_cast<size_t>(y + row) * pageWidth + x) * 4;
        for (int col = -pad; col < 0; ++col)
            std::copy(src, src + 4, dst + col * 4);
        std::copy(src, src + rowBytes, dst);
        for (int col = width; col < width + pad; ++col)
            std::copy(src + rowBytes - 4, src + rowBytes, dst + col * 4);
    }
}

Texture::Source PageSource(std::shared_ptr<const std::vector<Placed>> placed, int width, int height, int pad)
{
    return [placed = std::move(placed), width, height, pad](PixelBuffer& rgba, std::string& error)
    {
        rgba = PixelBuffer(static_cast<size_t>(width) * height * 4);
        // Shared by the file pictures of the page, each of which is blitted before the next one is
        // decoded.
        PixelBuffer decoded;
        for (const Placed& entry : *placed)
        {
            std::string problem;
            const std::uint8_t* pixels = entry.picture.Pixels(decoded, problem);
            if (pixels)
                Blit(rgba, width, pixels, entry.picture.image.width, entry.picture.image.height, entry.x,
                     entry.y, pad);
            else
                error += (error.empty() ? "" : "; ") + problem;
        }
    };
}

Texture::Source OwnSource(std::shared_ptr<const Picture> picture)
{
    return [picture = std::move(picture)](PixelBuffer& rgba, std::string& error)
    {
        PixelBuffer decoded;
        const std::uint8_t* pixels = picture->Pixels(decoded, error);
        if (!pixels) return;
        // Only a picture read from a file fills `decoded`, and that buffer can be given away.
        // In-memory pixels are copied below, so the source can be called again.
        if (!decoded.empty())
        {
            rgba = std::move(decoded);
            return;
        }
        rgba = PixelBuffer(picture->image.rgba.size());
        std::copy(picture->image.rgba.begin(), picture->image.rgba.end(), rgba.begin());
    };
}
} // namespace

AtlasBuilder::Result AtlasBuilder::Build(std::vector<Entry> entries, const Settings& settings)
{
    // `ownTextureAbove` is not limited here: at 0 or less, every picture gets its own texture.
    if (settings.pageSize <= 0 || settings.padding < 0)
        throw std::invalid_argument("AtlasBuilder: bad settings");
    Result result;
    result.sprites.resize(entries.size());
    const int pad = settings.padding;
    // Rounded up, so that the gap is never below the padding: 2 gives 1 pixel a side, 3 gives 2
    // pixels a side and a gap of 4.
    const int margin = (pad + 1) / 2; // edge repeat around each picture; two neighbours share `pad`

    std::vector<size_t> pending;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& e = entries[i];
        const auto& image = e.image;
        // In-memory pixels must be exactly four bytes each, so 10 x 10 needs 400. A file's pixels
        // are checked only when it is read.
        if (image.width <= 0 || image.height <= 0 ||
            (e.file.empty() && image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4))
            throw std::invalid_argument("AtlasBuilder: picture '" + e.name + "' has no valid pixels");
        // With the default settings a side of 1024 is still packed and 1025 is not. The page-size
        // tests ensure that each pending picture fits an empty page, margins included.
        bool tooLarge = image.width > settings.ownTextureAbove || image.height > settings.ownTextureAbove ||
                        image.width + 2 * margin > settings.pageSize ||
                        image.height + 2 * margin > settings.pageSize;
        if (tooLarge)
        {
            // Copied out because `e.image` is moved from within the call below, whose arguments
            // have no fixed order of evaluation.
            int width = image.width, height = image.height;
            auto texture = Texture::FromSource(
                width, height,
                OwnSource(std::make_shared<const Picture>(Picture{std::move(e.image), e.file})), e.name);
            result.ownTextures.push_back(texture);
            result.sprites[i] = std::make_shared<const Sprite>(
                e.name, texture, PixelRect{0, 0, width, height}, e.pivot, e.pixelsPerUnit, e.border);
        }
        else
        {
            pending.push_back(i);
        }
    }

    // Each round fills one page and carries over what did not fit.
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
        // One node per pixel of page width lets stb_rect_pack place rectangles without rounding
        // their widths up. The context points into this array, so it must outlive the packing.
        std::vector<stbrp_node> nodes(static_cast<size_t>(settings.pageSize));
        stbrp_init_target(&context, settings.pageSize, settings.pageSize, nodes.data(),
                          static_cast<int>(nodes.size()));
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

        // The page shrinks to the far edges of the packed rectangles, margins included: a lone 30
        // x 20 picture with margin 1 gives a 32 x 22 page.
        int usedWidth = 1, usedHeight = 1;
        for (const auto& rect : rects)
            if (rect.was_packed)
            {
                usedWidth = std::max(usedWidth, rect.x + rect.w);
                usedHeight = std::max(usedHeight, rect.y + rect.h);
            }
        auto placedPictures = std::make_shared<std::vector<Placed>>();
        std::vector<size_t> left;
        std::vector<std::pair<size_t, PixelRect>> placed;
        for (const auto& rect : rects)
        {
            // `id` is the position in `pending`, which in turn gives the entry's index.
            size_t index = pending[static_cast<size_t>(rect.id)];
            if (!rect.was_packed)
            {
                left.push_back(index);
                continue;
            }
            auto& e = entries[index];
            // The sprite shows only the picture, so its rectangle leaves out the margin that Blit
            // fills.
            PixelRect inner{rect.x + margin, rect.y + margin, e.image.width, e.image.height};
            placed.push_back({index, inner});
            placedPictures->push_back({Picture{std::move(e.image), e.file}, inner.x, inner.y});
        }
        // Without a placed picture `pending` would never shrink and the loop would not end.
        if (placed.empty()) throw std::logic_error("AtlasBuilder: a picture fits no page");
        std::string pageName = settings.pageName + "_" + std::to_string(result.pages.size());
        auto page = Texture::FromSource(usedWidth, usedHeight,
                                        PageSource(std::move(placedPictures), usedWidth, usedHeight, margin),
                                        pageName);
        result.pages.push_back(page);
        // Sprites need the page texture, which exists only once its used size is known. Name,
        // pivot and border are still intact here, since only the image was moved out.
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
