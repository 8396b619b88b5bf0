#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// A picture in RGBA8 (straight alpha, rows from the top), kept on the CPU and copied to the GPU by
// the renderer the first time a quad uses it and again after every change. Every texture has a
// unique non-zero id, the `texture` of a QuadCommand; id 0 is the renderer's plain white.
// Textures are shared (`std::shared_ptr`); the id stays valid for as long as the texture lives.
class Texture
{
public:
    enum class Filter
    {
        Linear,
        Nearest
    };

    // `rgba` holds width × height × 4 bytes; a wrong size is a programming error (throws).
    static std::shared_ptr<Texture> FromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name = {});
    // White pixels with the given coverage (one byte a pixel), as a glyph atlas needs.
    static std::shared_ptr<Texture> FromAlpha(int width, int height, const std::uint8_t* alpha,
                                              std::string name = {});
    // A PNG (or any picture stb_image reads). On failure returns nullptr and, when `error` is
    // given, a message naming the file and the reason.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // The texture with that id while it lives, else nullptr (the renderer looks up ids with it).
    static Texture* Find(std::uint32_t id);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::uint32_t Id() const { return id; }
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // RGBA8 of one pixel, (0, 0) at the top left.
    std::uint32_t PixelAt(int x, int y) const;

    // Replaces a rectangle of pixels (RGBA8, `w` × `h`, rows from the top) and marks the texture
    // changed. The rectangle must lie inside the texture.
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
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name);

    std::uint32_t id;
    std::string name;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    unsigned version = 1;
    Filter filter = Filter::Linear;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Orchardine::Platform
