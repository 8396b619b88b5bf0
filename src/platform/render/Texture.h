#pragma once

#include "platform/render/PixelBuffer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// A picture in RGBA8 (straight alpha, rows from the top), copied to the GPU by the renderer the
// first time a quad uses it and again after every change. A texture made from a source (pictures
// read from files) holds no pixels until something asks for them, and the renderer lets them go
// once they are on the GPU: they are made again from the source if asked for later. Textures made
// from pixels keep theirs. Every texture has a unique non-zero id, the `texture` of a QuadCommand;
// id 0 is the renderer's plain white. Textures are shared (`std::shared_ptr`); the id stays valid
// for as long as the texture lives. Pixels are made and changed on the main thread only.
class Texture
{
public:
    enum class Filter
    {
        Linear,
        Nearest
    };

    // Makes width × height × 4 bytes of pixels into `rgba`; a problem goes into `error` (logged; a
    // wrong size leaves the texture transparent).
    using Source = std::function<void(PixelBuffer& rgba, std::string& error)>;

    // `rgba` holds width × height × 4 bytes; a wrong size is a programming error (throws).
    static std::shared_ptr<Texture> FromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name = {});
    // White pixels with the given coverage (one byte a pixel), as a glyph atlas needs.
    static std::shared_ptr<Texture> FromAlpha(int width, int height, const std::uint8_t* alpha,
                                              std::string name = {});
    // A texture of that size whose pixels `source` makes when they are first needed.
    static std::shared_ptr<Texture> FromSource(int width, int height, Source source, std::string name = {});
    // A PNG (or any picture stb_image reads), decoded when its pixels are first needed. On an
    // unreadable header returns nullptr and, when `error` is given, a message naming the file.
    static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string* error = nullptr);
    // The texture with that id while it lives, else nullptr (the renderer looks up ids with it).
    static Texture* Find(std::uint32_t id);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::uint32_t Id() const { return id; }
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The pixels, made from the source first when the texture holds none.
    std::span<const std::uint8_t> Pixels() const;
    // Whether the pixels are in memory now.
    bool HasPixels() const { return !pixels.empty(); }
    // Whether the texture can make its pixels again after letting them go.
    bool HasSource() const { return static_cast<bool>(source); }
    // For a texture with a source: its pixels, moved out (made first when needed); it holds none
    // afterwards. Without a source: a copy.
    PixelBuffer TakePixels();
    // RGBA8 of one pixel, (0, 0) at the top left.
    std::uint32_t PixelAt(int x, int y) const;

    // Replaces a rectangle of pixels (RGBA8, `w` × `h`, rows from the top) and marks the texture
    // changed; a texture with a source keeps its changed pixels from then on (the source is
    // dropped). The rectangle must lie inside the texture.
    void SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba);
    // The same from coverage bytes, painted white (glyphs added to an atlas).
    void SetAlphaPixels(int x, int y, int w, int h, const std::uint8_t* alpha);
    // Bumped on every change; the renderer re-uploads when it differs from what it copied.
    unsigned Version() const { return version; }

    Filter GetFilter() const { return filter; }
    void SetFilter(Filter value)
    {
        filter = value;
        ++version;
    }

private:
    Texture(int width, int height, PixelBuffer pixels, Source source, std::string name);
    std::uint8_t* Writable(int x, int y, int w, int h);

    std::uint32_t id;
    std::string name;
    int width;
    int height;
    mutable PixelBuffer pixels;
    Source source;
    unsigned version = 1;
    Filter filter = Filter::Linear;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Orchardine::Platform
