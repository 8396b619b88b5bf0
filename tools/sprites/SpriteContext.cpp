#include "SpriteBook.h"

#include <algorithm>
#include <cmath>

namespace Orchardine::Tools
{

void SpriteContext::Save(const Canvas& canvas, const std::string& relativePath, bool opaque)
{
    std::string error;
    auto path = out / relativePath;
    if (!canvas.SavePng(path, opaque, error))
        errors.push_back(error);
    else
        written.push_back(path);
}

namespace Shapes
{

float Polygon(float x, float y, const std::vector<float>& points)
{
    std::size_t n = points.size() / 2;
    float inside = -1e9f;
    float outside = 0;
    bool out = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        float ax = points[2 * i], ay = points[2 * i + 1];
        float bx = points[2 * ((i + 1) % n)], by = points[2 * ((i + 1) % n) + 1];
        float ex = bx - ax, ey = by - ay;
        float len = std::hypot(ex, ey);
        // Points wind clockwise on screen (y down): the outward normal is (ey, -ex).
        float d = ((x - ax) * ey - (y - ay) * ex) / len;
        inside = std::max(inside, d);
        if (d > 0)
        {
            out = true;
            outside = std::max(outside, d);
        }
    }
    return out ? outside : inside;
}

void RaisedBlock(Canvas& canvas, float cx, float cy, float halfWidth, float halfHeight, float radius,
                 float depth, Rgba top, Rgba bottom, Rgba side, float shadowAlpha)
{
    Canvas block(canvas.Width(), canvas.Height());
    block.Draw([=](float x, float y)
               { return Sdf::RoundedBox(x, y, cx, cy + depth, halfWidth, halfHeight, radius); },
               side);
    block.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, halfWidth, halfHeight, radius); },
               [=](float, float y, float)
               { return Mix(top, bottom, (y - (cy - halfHeight)) / (2 * halfHeight)); });
    // A light rim, brightest along the top edge.
    block.Draw(
        [=](float x, float y)
        { return Sdf::Ring(Sdf::RoundedBox(x, y, cx, cy, halfWidth - 3, halfHeight - 3, radius - 3), 3.0f); },
        [=](float, float y, float)
        {
            float t = (y - (cy - halfHeight)) / (2 * halfHeight);
            return Rgba{1, 1, 1, 0.75f * (1.0f - t) * (1.0f - t)};
        });
    if (shadowAlpha > 0)
    {
        int radiusPx = std::max(2, static_cast<int>(std::min(halfWidth, halfHeight) * 0.07f));
        canvas.Blit(block.Shadow(radiusPx, Rgba{0.15f, 0.1f, 0.05f, shadowAlpha}, 0,
                                 static_cast<int>(depth * 0.8f + 2)),
                    0, 0);
    }
    canvas.Blit(block, 0, 0);
}

} // namespace Shapes

} // namespace Orchardine::Tools
