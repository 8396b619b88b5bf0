/*
 * Converts points between a camera's world, the screen and a rectangle's local space, always by
 * way of screen pixels. The camera supplies one half of each conversion and the rectangle the
 * other; a false result means the output point is not to be used.
 */
#include "platform/ui/CanvasUtility.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

#include <glm/mat4x4.hpp>

namespace Orchardine::Platform
{

bool CanvasUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world, glm::vec2& screen)
{
    if (!camera) camera = Camera::Main();
    if (!camera) return false;
    screen = glm::vec2(camera->WorldToScreenPoint(world));
    return true;
}

bool CanvasUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                       glm::vec2& localPoint)
{
    return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
}

bool CanvasUtility::WorldToCanvasPoint(const Camera* camera, const glm::vec3& world,
                                       const RectTransform& rect, glm::vec2& localPoint)
{
    glm::vec2 screen;
    // The second step runs only if the first has set `screen`.
    return WorldToScreenPoint(camera, world, screen) && rect.ScreenPointToLocalPoint(screen, localPoint);
}

bool CanvasUtility::CanvasToWorldPoint(const Camera* camera, const RectTransform& rect, glm::vec2 localPoint,
                                       float depth, glm::vec3& world)
{
    if (!camera) camera = Camera::Main();
    if (!camera) return false;
    // Places the rectangle first, so that the matrix read next is current; it takes local points
    // straight to screen pixels.
    rect.Refresh();
    glm::vec3 screen(rect.GetTransform().LocalToWorldMatrix() * glm::vec4(localPoint, 0.0f, 1.0f));
    world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return true;
}

} // namespace Orchardine::Platform
