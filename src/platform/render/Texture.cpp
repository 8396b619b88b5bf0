/*
 * Keeps pictures in memory and lets the renderer find them by id. The factories check their input
 * and call the private constructor, which enters the texture in a mutex-guarded table; the
 * destructor takes it out again. Pixels fills an empty buffer from the source, and the other pixel
 * methods go through it before they touch the bytes. A change goes through Writable, which drops
 * the source and raises the version before the new bytes are written.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace Orchardine::Platform
{
namespace
{
// Textures may be made on a loading thread; the id table is shared with the renderer. Both are
// never destroyed, so that textures held by other static objects can still leave the table at exit.
std::mutex& LiveMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::unordered_map<std::uint32_t, Texture*>& Live()
{
    static auto* live = new std::unordered_map<std::uint32_t, Texture*>;
    return *live;
}
// Atomic because constructors may run on several threads at once; starting at 1 leaves 0 to the
// plain white texture.
std::atomic<std::uint32_t> nextId{1};
} // namespace

Texture::Texture(int width, int height, PixelBuffer pixels, Source source, std::string name)
    : id(nextId++), name(std::move(name)), width(width), height(height), pixels(std::move(pixels)),
      source(std::move(source))
{
    // The lock is taken only after the members are set, so a lookup from another thread cannot
    // find a half-built entry.
    std::lock_guard lock(LiveMutex());
    Live()[id] = this;
}

Texture::~Texture()
{
    std::lock_guard lock(LiveMutex());
    Live().erase(id);
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                           std::string name)
{
    // The cast makes the product a size_t: 40000 x 40000 x 4 is 6.4 billion, which an int cannot
    // hold. A 2 x 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("Texture::FromRgba: " + std::to_string(rgba.size()) + " bytes for " +
                                    std::to_string(width) + "x" + std::to_string(height));
    PixelBuffer pixels(rgba.size());
    std::copy(rgba.begin(), rgba.end(), pixels.begin());
    // The null source marks these pixels as the only copy, which is why TakePixels copies them
    // instead of moving them out.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels), nullptr, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, const std::uint8_t* alpha,
                                            std::string name)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture::FromAlpha: bad size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    PixelBuffer rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
    {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        // A coverage of 128 becomes (255, 255, 255, 128). Null coverage gives a fully transparent
        // texture that SetAlphaPixels can fill later.
        rgba[i * 4 + 3] = alpha ? alpha[i] : 0;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), nullptr, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, Source source, std::string name)
{
    if (width <= 0 || height <= 0 || !source)
        throw std::invalid_argument("Texture::FromSource: bad size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " or no source");
    return std::shared_ptr<Texture>(new Texture(width, height, {}, std::move(source), std::move(name)));
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string* error)
{
    int width = 0, height = 0;
    std::string message;
    // Only the size is read here, so a bad header is reported at once while decoding waits for the
    // first use of the pixels.
    if (!ImageFile::ReadSize(file, width, height, message))
    {
        if (error) *error = message;
        return nullptr;
    }
    return FromSource(
        width, height,
        [file, width, height](PixelBuffer& rgba, std::string& problem)
        {
            int w = 0, h = 0;
            if (ImageFile::ReadPixels(file, rgba, w, h, problem) && (w != width || h != height))
                problem = file.string() + ": the picture changed size since it was listed";
        },
        file.stem().string());
}

// The pointer does not own the texture: it stays valid only while a shared_ptr elsewhere keeps the
// texture alive.
Texture* Texture::Find(std::uint32_t id)
{
    std::lock_guard lock(LiveMutex());
    auto found = Live().find(id);
    return found == Live().end() ? nullptr : found->second;
}

// Const for callers, yet it may fill the mutable buffer. The span views that buffer, so it must
// not be used after TakePixels has moved the pixels out.
std::span<const std::uint8_t> Texture::Pixels() const
{
    if (pixels.empty())
    {
        const size_t size = static_cast<size_t>(width) * height * 4;
        std::string error;
        if (source) source(pixels, error);
        if (!error.empty()) Log::Error("[Renderer]: texture '" + name + "': " + error);
        // A failed source still leaves a buffer of the full size, so the index arithmetic in
        // PixelAt and the setters stays in range. Being non-empty, it also keeps the source from
        // being run again on each call.
        if (pixels.size() != size) pixels = PixelBuffer(size); // transparent
    }
    return {pixels.data(), pixels.size()};
}

PixelBuffer Texture::TakePixels()
{
    Pixels();
    if (source) return std::move(pixels);
    PixelBuffer copy(pixels.size());
    std::copy(pixels.begin(), pixels.end(), copy.begin());
    return copy;
}

std::uint32_t Texture::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("Texture::PixelAt outside the texture");
    // Rows follow each other without padding: (1, 2) in a texture 4 wide starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width + x) * 4];
    // Red lands in the low byte: bytes 1, 2, 3, 4 give 0x04030201. Alpha is cast first because
    // shifting 255 by 24 would reach the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint8_t* Texture::Writable(int x, int y, int w, int h)
{
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("Texture: a change outside the texture");
    // Must come before the source is dropped: a change may cover only part of the picture, and the
    // rest has to be loaded while it still can be.
    Pixels();
    source = nullptr; // the pixels are the texture's own from now on
    ++version;
    return pixels.data();
}

void Texture::SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba)
{
    std::uint8_t* out = Writable(x, y, w, h);
    // Input rows are `w` pixels apart, texture rows `width` apart. At x = 2, y = 1 in a texture 8
    // wide, the first row goes to byte (1 * 8 + 2) * 4 = 40.
    for (int row = 0; row < h; ++row)
        std::copy(rgba + static_cast<size_t>(row) * w * 4, rgba + static_cast<size_t>(row + 1) * w * 4,
                  out + (static_cast<size_t>(y + row) * width + x) * 4);
}

void Texture::SetAlphaPixels(int x, int y, int w, int h, const std::uint8_t* alpha)
{
    std::uint8_t* out = Writable(x, y, w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
        {
            std::uint8_t* p = out + (static_cast<size_t>(y + row) * width + x + col) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<size_t>(row) * w + col];
        }
}

} // namespace Orchardine::Platform
