/*
 * Converts between world, camera, viewport and screen space for an orthographic view. ViewSize,
 * built from the orthographic size and the aspect, sets the scale for both the projection matrix
 * and the point conversions. Screen conversions go through viewport fractions, and
 * ScreenPointToRay builds on them. Live cameras are kept in a static list that Main searches in
 * order of construction.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Orchardine::Platform
{

Camera::Camera()
{
    cameras.push_back(this);
}

Camera::~Camera()
{
    std::erase(cameras, this);
}

Camera* Camera::Main()
{
    for (Camera* camera : cameras)
        if (camera->isMain && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

float Camera::Aspect() const
{
    if (aspect > 0) return aspect;
    // A screen without height counts as square, which avoids a division by zero.
    return Screen::Height() > 0 ? float(Screen::Width()) / float(Screen::Height()) : 1.0f;
}

int Camera::PixelWidth() const
{
    return Screen::Width();
}
int Camera::PixelHeight() const
{
    return Screen::Height();
}

glm::vec2 Camera::ViewSize() const
{
    float height = 2.0f * orthographicSize;
    return {height * Aspect(), height};
}

glm::vec3 Camera::Forward() const
{
    return GetTransform().Rotation() * glm::vec3(0, 0, 1);
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    // The camera's placement without scale: translation then rotation, inverted.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    // Camera space x, y in [-half, half] to [-1, 1]; z in [near, far] to [-1, 1].
    glm::vec2 half = ViewSize() * 0.5f;
    float depth = farClip - nearClip;
    glm::mat4 projection(1.0f);
    projection[0][0] = 1.0f / half.x;
    projection[1][1] = 1.0f / half.y;
    // z keeps its sign because the camera looks along +z: near maps to -1 and far to 1. Equal
    // planes would divide by zero, so z then becomes 0.
    projection[2][2] = depth != 0 ? 2.0f / depth : 0.0f;
    projection[3][2] = depth != 0 ? -(farClip + nearClip) / depth : 0.0f;
    return projection;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    glm::vec3 local = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    glm::vec2 half = ViewSize() * 0.5f;
    // z stays the distance in world units, not a fraction, so ViewportToWorldPoint can undo the
    // conversion.
    return {local.x / (2.0f * half.x) + 0.5f, local.y / (2.0f * half.y) + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const
{
    glm::vec2 size = ViewSize();
    // In a view 20 x 10 units large, viewport (1, 0.5) becomes local (10, 0).
    glm::vec3 local{(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    // At least one pixel, so an empty screen does not divide by zero.
    float w = float(std::max(1, PixelWidth())), h = float(std::max(1, PixelHeight()));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    // Rays of an orthographic view are parallel, so only the origin depends on the screen point.
    return Ray{ScreenToWorldPoint({screen.x, screen.y, nearClip}), glm::normalize(Forward())};
}

} // namespace Orchardine::Platform
