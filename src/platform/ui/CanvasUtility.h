#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Orchardine::Platform
{

class Camera;
class RectTransform;

// Conversions between the world seen by a camera, the screen and interface rectangles.
class CanvasUtility
{
public:
    // The screen pixel of a world point seen by `camera` (the main camera when nullptr); false
    // without a camera.
    static bool WorldToScreenPoint(const Camera* camera, const glm::vec3& world, glm::vec2& screen);
    // A screen point in `rect`'s local space (pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   glm::vec2& localPoint);
    // A world point seen by `camera` as a point of `rect`'s local space; for a root canvas's
    // rectangle, canvas units from the screen's centre.
    static bool WorldToCanvasPoint(const Camera* camera, const glm::vec3& world, const RectTransform& rect,
                                   glm::vec2& localPoint);
    // The world point of the camera's view under a point of `rect`'s local space, at `depth` in
    // front of the camera.
    static bool CanvasToWorldPoint(const Camera* camera, const RectTransform& rect, glm::vec2 localPoint,
                                   float depth, glm::vec3& world);
};

} // namespace Orchardine::Platform
