/*
 * Packs pictures left to right into rows, each as tall as its tallest picture plus padding. Add
 * writes only to the newest page, so space left on earlier pages is not filled later.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <string>

namespace Orchardine::Platform
{

GlyphAtlas::GlyphAtlas(std::string name) : name(std::move(name)) {}

void GlyphAtlas::NewPage()
{
    pages.push_back(Texture::FromAlpha(PAGE_PIXELS, PAGE_PIXELS, nullptr,
                                       name + " glyphs " + std::to_string(pages.size())));
    cursorX = cursorY = rowHeight = 0;
}

GlyphAtlas::Placement GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage)
{
    if (width <= 0 || height <= 0 || width + PADDING > PAGE_PIXELS || height + PADDING > PAGE_PIXELS)
        return {};
    if (pages.empty()) NewPage();
    // The row wraps before the height check so that the check sees the new row: at cursorX 1000 a
    // picture 30 wide needs 1031 of 1024 pixels and moves down.
    if (cursorX + width + PADDING > PAGE_PIXELS)
    {
        cursorX = 0;
        cursorY += rowHeight;
        rowHeight = 0;
    }
    if (cursorY + height + PADDING > PAGE_PIXELS) NewPage();
    int x = cursorX + PADDING, y = cursorY + PADDING;
    Texture& page = *pages.back();
    page.SetAlphaPixels(x, y, width, height, coverage);
    cursorX += width + PADDING;
    rowHeight = std::max(rowHeight, height + PADDING);
    float size = float(PAGE_PIXELS);
    return {
        page.Id(), {float(x) / size, float(y) / size}, {float(x + width) / size, float(y + height) / size}};
}

} // namespace Orchardine::Platform
