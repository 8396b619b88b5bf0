#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace Orchardine
{

namespace Platform
{
class Camera;
class SpriteRenderer;
} // namespace Platform

// The level's backdrop: at creation it stands just before the main camera's far plane, faces the
// camera and stretches its picture to cover the whole view without distortion.
class BackgroundBehavior : public Platform::Component
{
public:
    explicit BackgroundBehavior(Platform::SpriteRenderer* picture) : picture(picture) {}

    Platform::SpriteRenderer* Picture() const { return picture; }

    // The size that covers a view `viewHeight` high with aspect `viewAspect` for a picture of
    // aspect `pictureAspect` (width ÷ height).
    static glm::vec2 CoverSize(float pictureAspect, float viewHeight, float viewAspect);
    // Places and sizes the background for `camera`.
    void FitTo(const Platform::Camera& camera);

protected:
    void Awake() override;

private:
    Platform::SpriteRenderer* picture;
};

} // namespace Orchardine
