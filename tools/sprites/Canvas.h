#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Orchardine::Tools
{

// A colour with straight (not premultiplied) alpha, channels in 0..1.
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(unsigned rgb, float alpha = 1.0f);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(Rgba c, float alpha);

// A picture being drawn: premultiplied RGBA floats. Shapes are signed distance functions (negative
// inside, in pixels), so edges come out anti-aliased at any size.
class Canvas
{
public:
    using Distance = std::function<float(float x, float y)>;
    using Paint = std::function<Rgba(float x, float y, float distance)>;

    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Fills every pixel with `paint` (straight alpha), replacing what was there.
    void Fill(const Paint& paint);
    // Paints `paint` over the picture wherever `shape` is negative, within the box (x0, y0)-(x1, y1).
    void Draw(const Distance& shape, const Paint& paint, int x0, int y0, int x1, int y1);
    void Draw(const Distance& shape, const Paint& paint) { Draw(shape, paint, 0, 0, width, height); }
    void Draw(const Distance& shape, const Rgba& colour)
    {
        Draw(shape, [colour](float, float, float) { return colour; });
    }
    void Draw(const Distance& shape, const Rgba& colour, int x0, int y0, int x1, int y1)
    {
        Draw(
            shape, [colour](float, float, float) { return colour; }, x0, y0, x1, y1);
    }
    // Lays `source` over this picture with its top left corner at (x, y), scaled by `scale`
    // (bilinear), with `opacity`.
    void Blit(const Canvas& source, float x, float y, float scale = 1.0f, float opacity = 1.0f);
    // The alpha of this picture, blurred and tinted, as a shadow picture of the same size.
    Canvas Shadow(int radius, const Rgba& colour, int offsetX, int offsetY) const;
    // Multiplies every pixel's alpha by `factor`.
    void Fade(float factor);

    // Premultiplied access.
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgba Sample(float x, float y) const;

    // The picture as 8-bit straight RGBA (or RGB when `opaque`) rows, as a picture file holds it; a
    // tiny ordered dither keeps gradients smooth.
    std::vector<std::uint8_t> Bytes(bool opaque) const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

// Signed distances of basic shapes, in pixels.
namespace Sdf
{
float Circle(float x, float y, float cx, float cy, float radius);
float RoundedBox(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius);
// A stroke of `radius` around the segment a-b.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius);
float Ellipse(float x, float y, float cx, float cy, float rx, float ry);
// The outline of a shape as a band `thickness` wide.
inline float Ring(float distance, float thickness)
{
    return (distance < 0 ? -distance : distance) - thickness * 0.5f;
}
inline float Union(float a, float b)
{
    return a < b ? a : b;
}
inline float Subtract(float a, float b)
{
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b)
{
    return a > b ? a : b;
}
} // namespace Sdf

} // namespace Orchardine::Tools
