/*
 * Fits a picture to the main camera's view: Awake hands the camera to FitTo, which sets position
 * and rotation, then takes the size from CoverSize.
 */
#include "game/level/controller/BackgroundBehavior.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

glm::vec2 BackgroundBehavior::CoverSize(float pictureAspect, float viewHeight, float viewAspect)
{
    if (pictureAspect <= 0) pictureAspect = 1;
    // A picture of aspect 0.5 in a view 10 high with aspect 0.6 gets 6 by 12.
    if (viewAspect > pictureAspect) return {viewHeight * viewAspect, viewHeight * viewAspect / pictureAspect};
    return {viewHeight * pictureAspect, viewHeight};
}

void BackgroundBehavior::FitTo(const Platform::Camera& camera)
{
    Platform::Transform& transform = GetTransform();
    const Platform::Transform& cameraTransform = camera.GetTransform();
    // The 0.01 keeps the backdrop on the near side of the far plane, so it is not clipped.
    transform.SetPosition(cameraTransform.Position() + camera.Forward() * (camera.FarClipPlane() - 0.01f));
    transform.SetRotation(cameraTransform.Rotation());

    if (!picture) return;
    float pictureAspect = picture->GetSprite() ? picture->GetSprite()->Aspect() : 1.0f;
    picture->SetSize(CoverSize(pictureAspect, 2.0f * camera.OrthographicSize(), camera.Aspect()));
}

void BackgroundBehavior::Awake()
{
    if (Platform::Camera* camera = Platform::Camera::Main()) FitTo(*camera);
}

} // namespace Orchardine
