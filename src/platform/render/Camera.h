#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Orchardine::Platform
{

// An orthographic camera. It looks along its object's forward axis (+z without rotation, so larger
// z is farther from the viewer) and shows `orthographicSize` world units above and below its
// centre; the width follows the aspect (the screen's, unless one is set). Screen points are in
// pixels of the Screen, (0, 0) at the bottom left; their z is the distance in front of the camera.
class Camera : public Component
{
public:
    Camera();
    ~Camera() override;

    // The first live camera marked main whose object is active and which is enabled, else nullptr.
    static Camera* Main();

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // Width ÷ height of the view: the set aspect, else the screen's.
    float Aspect() const;
    // Sets the aspect; 0 or less returns to the screen's.
    void SetAspect(float value) { aspect = value; }
    void ResetAspect() { aspect = 0; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }
    float NearClipPlane() const { return nearClip; }
    void SetNearClipPlane(float value) { nearClip = value; }
    float FarClipPlane() const { return farClip; }
    void SetFarClipPlane(float value) { farClip = value; }
    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }

    int PixelWidth() const;
    int PixelHeight() const;
    // World units of the visible area: (height × aspect, 2 × orthographic size).
    glm::vec2 ViewSize() const;
    glm::vec3 Forward() const;

    // World to camera space (x right, y up, z forward), camera space to clip space, and both.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Viewport points are fractions of the view, (0, 0) at the bottom left, (1, 1) at the top right.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // The ray from the near plane through a screen point, along the camera's forward axis.
    Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    float orthographicSize = 5.0f;
    float aspect = 0.0f;
    Color backgroundColor = Color::FromRgb(0x314D79);
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = true;

private:
    static inline std::vector<Camera*> cameras;
};

} // namespace Orchardine::Platform
