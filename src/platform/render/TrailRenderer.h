#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Orchardine::Platform
{

// A ribbon behind a moving object: the positions it passed in the last `time` seconds, drawn from
// the object (start width and colour) to the oldest point (end width and colour). Points are
// recorded when the object has moved `minVertexDistance` since the last one, at drawing time, so
// the ribbon always ends exactly at the object. Storage is fixed at `maxPoints`.
class TrailRenderer : public Renderer
{
public:
    TrailRenderer();

    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }
    Color StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }
    Color EndColor() const { return endColor; }
    void SetEndColor(const Color& value) { endColor = value; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    bool Emitting() const { return emitting; }
    // While not emitting no point is added; the ribbon fades away.
    void SetEmitting(bool value) { emitting = value; }
    bool UseUnscaledTime() const { return useUnscaledTime; }
    void SetUseUnscaledTime(bool value) { useUnscaledTime = value; }
    // The picture stretched along the ribbon; none draws it plain.
    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    size_t MaxPoints() const { return points.capacity(); }
    void SetMaxPoints(size_t count);

    // Forgets every recorded point.
    void Clear() { points.clear(); }
    // Recorded points, oldest first (the object's current position is not among them).
    size_t PositionCount() const { return points.size(); }
    glm::vec3 GetPosition(size_t index) const { return points.at(index).position; }

    void Submit(RenderQueue& queue) override;

protected:
    void OnDisable() override { Clear(); }

private:
    struct Point
    {
        glm::vec3 position;
        double time;
    };
    double Now() const;
    void Record(const glm::vec3& head, double now);

    float time = 0.3f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.02f;
    bool emitting = true;
    bool useUnscaledTime = false;
    SpritePtr sprite;
    std::vector<Point> points;     // oldest first; never beyond its capacity
    std::vector<Point> drawPoints; // scratch: the points plus the head
};

} // namespace Orchardine::Platform
