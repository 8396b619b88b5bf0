/*
 * Records where an object has been and draws the path as a strip of quads. Each Submit first lets
 * Record drop expired points and perhaps add the current position, then copies the points to a
 * scratch list that may get the head as its last entry. Neighbouring quads share the edge computed
 * at their common point, so the ribbon has no gaps.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Orchardine::Platform
{

TrailRenderer::TrailRenderer()
{
    SetMaxPoints(64);
}

// The vector's capacity is itself the limit, so a new vector is built: reserve cannot shrink an
// existing one. The newest points survive; with 10 points and a count of 4, the first 6 are
// skipped.
void TrailRenderer::SetMaxPoints(size_t count)
{
    count = std::max<size_t>(count, 2);
    std::vector<Point> kept;
    kept.reserve(count);
    size_t skip = points.size() > count ? points.size() - count : 0;
    kept.assign(points.begin() + static_cast<std::ptrdiff_t>(skip), points.end());
    points = std::move(kept);
    // One more than the limit, for the head that Submit appends.
    drawPoints.reserve(count + 1);
}

double TrailRenderer::Now() const
{
    return useUnscaledTime ? Time::UnscaledTime() : Time::GameTime();
}

void TrailRenderer::Record(const glm::vec3& head, double now)
{
    // Age out old points, then add the head if it moved far enough.
    auto expired =
        std::find_if(points.begin(), points.end(), [&](const Point& p) { return now - p.time <= time; });
    points.erase(points.begin(), expired);
    // Comes after the ageing, so that a trail that has stopped emitting still loses its old
    // points.
    if (!emitting) return;
    if (!points.empty() && glm::distance(points.back().position, head) < minVertexDistance) return;
    // Dropping the oldest point keeps push_back from reallocating, which would raise the capacity
    // and with it the limit.
    if (points.size() == points.capacity()) points.erase(points.begin());
    points.push_back({head, now});
}

void TrailRenderer::Submit(RenderQueue& queue)
{
    const double now = Now();
    const glm::vec3 head = GetTransform().Position();
    Record(head, now);

    drawPoints.assign(points.begin(), points.end());
    // A head equal to the last point is left out, as it would add a segment of no length. When not
    // emitting, the ribbon ends at its last recorded point.
    if (emitting && (drawPoints.empty() || drawPoints.back().position != head))
        drawPoints.push_back({head, now});
    const size_t n = drawPoints.size();
    // One point makes no segment, and a positive `time` is needed for the division in `edge`.
    if (n < 2 || time <= 0) return;

    const std::uint32_t texture = sprite ? sprite->TextureId() : 0;
    const glm::vec2 uvMin = sprite ? sprite->UvMin() : glm::vec2(0, 1);
    const glm::vec2 uvMax = sprite ? sprite->UvMax() : glm::vec2(1, 0);

    // Per point: the ribbon's two edges, its colour and texture coordinate along the ribbon.
    auto edge = [&](size_t i, glm::vec2& left, glm::vec2& right)
    {
        // The direction runs from the previous to the next point, which smooths the joints; at
        // either end the point itself stands in for the missing neighbour.
        glm::vec2 before(drawPoints[i > 0 ? i - 1 : i].position);
        glm::vec2 after(drawPoints[i + 1 < n ? i + 1 : i].position);
        glm::vec2 along = after - before;
        float length = glm::length(along);
        // Turns the direction a quarter left, (2, 0) giving (0, 1). Points that almost coincide
        // have no usable direction and get a fixed normal.
        glm::vec2 normal = length > 1e-6f ? glm::vec2(-along.y, along.x) / length : glm::vec2(0, 1);
        float age = std::clamp(float((now - drawPoints[i].time) / time), 0.0f, 1.0f);
        // With widths 0.3 and 0 an age of 0.5 gives 0.5 * 0.15 = 0.075 to each side.
        float half = 0.5f * (startWidth + (endWidth - startWidth) * age);
        glm::vec2 p(drawPoints[i].position);
        left = p + normal * half;
        right = p - normal * half;
        return age;
    };

    glm::vec2 left0, right0;
    float age0 = edge(0, left0, right0);
    for (size_t i = 1; i < n; ++i)
    {
        glm::vec2 left1, right1;
        float age1 = edge(i, left1, right1);
        // A quad has a single colour, so it takes the mean age of its two ends.
        float mid = 0.5f * (age0 + age1);
        Color color = Color::Lerp(startColor, endColor, mid);
        if (color.a > 0.0f)
        {
            // u runs from the tail (0) to the head (1).
            float u0 = float(i - 1) / float(n - 1), u1 = float(i) / float(n - 1);
            QuadCommand quad;
            quad.texture = texture;
            quad.positions[0] = right0;
            quad.positions[1] = right1;
            quad.positions[2] = left1;
            quad.positions[3] = left0;
            auto uv = [&](float u, float v)
            { return glm::vec2(uvMin.x + (uvMax.x - uvMin.x) * u, uvMin.y + (uvMax.y - uvMin.y) * v); };
            quad.uvs[0] = uv(u0, 0);
            quad.uvs[1] = uv(u1, 0);
            quad.uvs[2] = uv(u1, 1);
            quad.uvs[3] = uv(u0, 1);
            quad.color = color;
            quad.layer = sortingLayer;
            quad.order = sortingOrder;
            queue.Add(quad);
        }
        // Carried over even when the quad was too transparent to add, since the next segment
        // starts here.
        left0 = left1;
        right0 = right1;
        age0 = age1;
    }
}

} // namespace Orchardine::Platform
