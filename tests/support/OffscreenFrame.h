#pragma once

#include "platform/core/Engine.h"
#include "platform/render/GlesRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The real GL batcher drawing into SDL's offscreen surface, for pixel tests; the engine's frames
// draw into it once it is open.
class OffscreenFrame
{
public:
    // False with the reason when no offscreen surface or GL backend can be had here.
    bool Open(Platform::Engine& engine, int frameWidth, int frameHeight, std::string& error)
    {
        width = frameWidth;
        height = frameHeight;
        Platform::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.offscreen = true;
        window = Platform::Window::Open(settings, error);
        if (!window) return false;
        auto backend = Platform::GlesRenderBackend::Create(error);
        if (!backend) return false;
        renderer = std::make_unique<Platform::RenderSystem>(std::move(backend));
        renderer->Attach(engine);
        Platform::Screen::SetSize(width, height);
        return true;
    }

    void Close()
    {
        renderer.reset();
        window.reset();
    }

    // Runs one frame and reads back what it drew; false with the reason.
    bool Draw(Platform::Engine& engine, std::string& error)
    {
        engine.RunFrame();
        glm::ivec2 size;
        if (!renderer->Backend().ReadPixels(pixels, size, error)) return false;
        if (size != glm::ivec2(width, height))
        {
            error = "read back " + std::to_string(size.x) + "x" + std::to_string(size.y);
            return false;
        }
        return true;
    }

    // The pixel at (x, y) counted from the bottom left.
    Rgb At(int x, int y) const
    {
        const std::uint8_t* p = &pixels[((height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    Platform::RenderSystem& Renderer() { return *renderer; }

private:
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Platform::RenderSystem> renderer;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

} // namespace Orchardine::Testing
