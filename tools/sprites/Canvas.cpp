/*
 * Paints anti-aliased shapes into a picture of floats and turns the result into bytes. Draw asks a
 * distance function about each pixel centre, turns the answer into coverage and blends the paint
 * over what is there. Blit lays another canvas over this one, and Shadow builds a new canvas from
 * this one's alpha. Paints return straight alpha while stored pixels are premultiplied, so fading
 * a pixel means scaling all four channels; Bytes divides alpha out again at the end.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orchardine::Tools
{

Rgba Hex(unsigned rgb, float alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    // Callers let gradients run past their ends, as the nails in DrawCrate do, so t is held to
    // 0..1 and the end colours carry on.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha)
{
    c.a = alpha;
    return c;
}

// Pixels start as transparent black. The cast comes before the multiplication so that a large
// picture does not overflow int.
Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height)
{
}

void Canvas::Fill(const Paint& paint)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            Rgba c = paint(x + 0.5f, y + 0.5f, 0.0f);
            At(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
}

void Canvas::Draw(const Distance& shape, const Paint& paint, int x0, int y0, int x1, int y1)
{
    // x1 and y1 are exclusive. A box may hang over the border, and one wholly outside draws
    // nothing.
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width, x1);
    y1 = std::min(height, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            float px = x + 0.5f, py = y + 0.5f;
            float d = shape(px, py);
            // The edge is a ramp one unit of distance wide: d = -0.5 gives full coverage, 0 gives
            // half and 0.5 gives none.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Rgba c = paint(px, py, d);
            // Coverage scales the alpha, and the colour is then multiplied by the result to suit
            // the premultiplied store. Paint alpha 0.5 at half coverage gives a = 0.25, so three
            // quarters of dst remain.
            float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
            Rgba& dst = At(x, y);
            dst.r = c.r * a + dst.r * (1 - a);
            dst.g = c.g * a + dst.g * (1 - a);
            dst.b = c.b * a + dst.b * (1 - a);
            dst.a = a + dst.a * (1 - a);
        }
}

Rgba Canvas::Sample(float x, float y) const
{
    // Pixel centres sit at half coordinates: x = 3.5 becomes 3 with fx = 0 and reads column 3
    // alone. floor, unlike a plain cast, also finds the right left neighbour when x is negative.
    x -= 0.5f;
    y -= 0.5f;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    auto get = [&](int px, int py) -> Rgba
    {
        // Neighbours outside count as transparent, so the border of a picture blends out softly.
        if (px < 0 || py < 0 || px >= width || py >= height) return {};
        return At(px, py);
    };
    Rgba a = get(ix, iy), b = get(ix + 1, iy), c = get(ix, iy + 1), d = get(ix + 1, iy + 1);
    auto lerp = [](const Rgba& p, const Rgba& q, float t) {
        return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                    p.a + (q.a - p.a) * t};
    };
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

void Canvas::Blit(const Canvas& source, float x, float y, float scale, float opacity)
{
    // scale must be above zero because it divides below. The source should be a different canvas,
    // since it is read while this one is written.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    int x1 = static_cast<int>(std::ceil(x + source.width * scale)),
        y1 = static_cast<int>(std::ceil(y + source.height * scale));
    for (int py = std::max(0, y0); py < std::min(height, y1); ++py)
        for (int px = std::max(0, x0); px < std::min(width, x1); ++px)
        {
            Rgba s;
            if (scale >= 1.0f)
                s = source.Sample((px + 0.5f - x) / scale, (py + 0.5f - y) / scale);
            else
            {
                // Box-filter a downscale so that small copies stay smooth.
                int n = static_cast<int>(std::ceil(1.0f / scale));
                // A scale of 0.4 gives 1 / 0.4 = 2.5, so n is 3 and nine samples are averaged for
                // each target pixel.
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < n; ++i)
                    {
                        Rgba t = source.Sample((px + (i + 0.5f) / n - x) / scale,
                                               (py + (j + 0.5f) / n - y) / scale);
                        s.r += t.r;
                        s.g += t.g;
                        s.b += t.b;
                        s.a += t.a;
                    }
                float inv = 1.0f / (n * n);
                s = {s.r * inv, s.g * inv, s.b * inv, s.a * inv};
            }
            s = {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity};
            Rgba& dst = At(px, py);
            dst = {s.r + dst.r * (1 - s.a), s.g + dst.g * (1 - s.a), s.b + dst.b * (1 - s.a),
                   s.a + dst.a * (1 - s.a)};
        }
}

Canvas Canvas::Shadow(int radius, const Rgba& colour, int offsetX, int offsetY) const
{
    std::vector<float> alpha(pixels.size()), tmp(pixels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            int sx = x - offsetX, sy = y - offsetY;
            alpha[static_cast<std::size_t>(y) * width + x] =
                (sx >= 0 && sy >= 0 && sx < width && sy < height) ? At(sx, sy).a : 0.0f;
        }
    // Three box blurs approximate a gaussian.
    for (int pass = 0; pass < 3 && radius > 0; ++pass)
    {
        // Each pass averages 2 * radius + 1 pixels along the rows into tmp, then down the columns
        // back into alpha. Three passes spread the shadow by up to 3 * radius pixels. Beyond the
        // border the edge value is repeated.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                {
                    int sx = std::clamp(x + k, 0, width - 1);
                    sum += alpha[static_cast<std::size_t>(y) * width + sx];
                }
                tmp[static_cast<std::size_t>(y) * width + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                {
                    int sy = std::clamp(y + k, 0, height - 1);
                    sum += tmp[static_cast<std::size_t>(sy) * width + x];
                }
                alpha[static_cast<std::size_t>(y) * width + x] = sum / (2 * radius + 1);
            }
    }
    Canvas shadow(width, height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        float a = alpha[i] * colour.a;
        shadow.pixels[i] = {colour.r * a, colour.g * a, colour.b * a, a};
    }
    return shadow;
}

void Canvas::Fade(float factor)
{
    for (auto& p : pixels)
        p = {p.r * factor, p.g * factor, p.b * factor, p.a * factor};
}

std::vector<std::uint8_t> Canvas::Bytes(bool opaque) const
{
    static const float BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Rgba& p = At(x, y);
            float a = std::clamp(p.a, 0.0f, 1.0f);
            // Divides alpha back out of the colour. Where alpha is almost zero the colour becomes
            // black instead of being divided by next to nothing.
            float inv = a > 1e-6f ? 1.0f / a : 0.0f;
            // The threshold depends on the pixel's position and lies between 0 and 1, so v =
            // 100.25 becomes 101 in 4 of every 16 pixels and 100 in the others. Exactly 0 and 255
            // stay as they are.
            float dither = (BAYER[y & 3][x & 3] + 0.5f) / 16.0f;
            float straight[4] = {p.r * inv, p.g * inv, p.b * inv, a};
            // Without an alpha channel the premultiplied colour is written, which equals the
            // picture laid over black.
            if (opaque) straight[0] = p.r, straight[1] = p.g, straight[2] = p.b;
            std::size_t at = (static_cast<std::size_t>(y) * width + x) * channels;
            for (int c = 0; c < channels; ++c)
            {
                float v = std::clamp(straight[c], 0.0f, 1.0f) * 255.0f;
                bytes[at + c] = static_cast<std::uint8_t>(std::clamp(std::floor(v + dither), 0.0f, 255.0f));
            }
            if (!opaque && a <= 0) bytes[at] = bytes[at + 1] = bytes[at + 2] = 0;
        }
    return bytes;
}

namespace Sdf
{

float Circle(float x, float y, float cx, float cy, float radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

float RoundedBox(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius)
{
    // Measures to an inner box smaller by radius on each side, then subtracts radius to round the
    // corners. With halfWidth 58 and radius 24, a point 58 right of the centre has qx = 24 and a
    // result of 0, on the edge. A radius above either half size would keep the shape from reaching
    // its sides.
    float qx = std::fabs(x - cx) - halfWidth + radius;
    float qy = std::fabs(y - cy) - halfHeight + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius)
{
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // t is the nearest place on the segment, held to its ends so that the caps are round. If both
    // ends coincide, t is 0 and the shape is a circle.
    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - radius;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry)
{
    // A good approximation: the distance scaled by the gradient of the implicit function.
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k0 = std::hypot(nx, ny);
    float k1 = std::hypot(nx / rx, ny / ry);
    // With rx equal to ry this is the exact circle distance. k1 is zero only at the centre, where
    // the division has no answer and the smaller radius is used.
    return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
}

} // namespace Sdf

} // namespace Orchardine::Tools
