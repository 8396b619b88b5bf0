#include "platform/render/Texture.h"

#include "platform/render/ImageFile.h"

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
std::atomic<std::uint32_t> nextId{1};
} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : id(nextId++), name(std::move(name)), width(width), height(height), pixels(std::move(pixels))
{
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
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("Texture::FromRgba: " + std::to_string(rgba.size()) + " bytes for " +
                                    std::to_string(width) + "x" + std::to_string(height));
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, const std::uint8_t* alpha,
                                            std::string name)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture::FromAlpha: bad size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
        rgba[i * 4 + 3] = alpha ? alpha[i] : 0;
    return FromRgba(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error)
{
    ImageFile::Image image;
    std::string message;
    if (!ImageFile::Read(file, image, message))
    {
        if (error) *error = message;
        return nullptr;
    }
    return FromRgba(image.width, image.height, std::move(image.rgba), file.stem().string());
}

Texture* Texture::Find(std::uint32_t id)
{
    std::lock_guard lock(LiveMutex());
    auto found = Live().find(id);
    return found == Live().end() ? nullptr : found->second;
}

std::uint32_t Texture::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("Texture::PixelAt outside the texture");
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Texture::SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba)
{
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("Texture::SetPixels outside the texture");
    for (int row = 0; row < h; ++row)
        std::copy(rgba + static_cast<size_t>(row) * w * 4, rgba + static_cast<size_t>(row + 1) * w * 4,
                  pixels.begin() + (static_cast<size_t>(y + row) * width + x) * 4);
    ++version;
}

void Texture::SetAlphaPixels(int x, int y, int w, int h, const std::uint8_t* alpha)
{
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("Texture::SetAlphaPixels outside the texture");
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
        {
            std::uint8_t* p = &pixels[(static_cast<size_t>(y + row) * width + x + col) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<size_t>(row) * w + col];
        }
    ++version;
}

} // namespace Orchardine::Platform
