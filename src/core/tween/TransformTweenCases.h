#pragma once

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Orchardine
{

// Tweens of an object's placement. Each operation captures the current value as the start, starts
// the tween and returns it; the tween dies with the transform's object.
class TransformTweenCases
{
public:
    // World position, to a point or to another object's position (followed while it moves).
    static TweenCase::Ptr DOMove(Platform::Transform& transform, const glm::vec3& result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOMove(Platform::Transform& transform, Platform::Transform& destination, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOMoveX(Platform::Transform& transform, float result, float time, float delay = 0,
                                  bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOMoveY(Platform::Transform& transform, float result, float time, float delay = 0,
                                  bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOMoveZ(Platform::Transform& transform, float result, float time, float delay = 0,
                                  bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    // World x and z: `result` is (x, z).
    static TweenCase::Ptr DOMoveXZ(Platform::Transform& transform, const glm::vec2& result, float time,
                                   float delay = 0, bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);

    static TweenCase::Ptr DOLocalMove(Platform::Transform& transform, const glm::vec3& result, float time,
                                      float delay = 0, bool unscaledTime = false,
                                      UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOLocalMoveX(Platform::Transform& transform, float result, float time,
                                       float delay = 0, bool unscaledTime = false,
                                       UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOLocalMoveY(Platform::Transform& transform, float result, float time,
                                       float delay = 0, bool unscaledTime = false,
                                       UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOLocalMoveZ(Platform::Transform& transform, float result, float time,
                                       float delay = 0, bool unscaledTime = false,
                                       UpdateMethod updateMethod = UpdateMethod::Frame);

    // World rotation: Euler angles in degrees (interpolated as angles, so 360 is a full turn), or a
    // rotation (along the shorter arc).
    static TweenCase::Ptr DORotate(Platform::Transform& transform, const glm::vec3& angles, float time,
                                   float delay = 0, bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DORotate(Platform::Transform& transform, const glm::quat& rotation, float time,
                                   float delay = 0, bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOLocalRotate(Platform::Transform& transform, const glm::vec3& angles, float time,
                                        float delay = 0, bool unscaledTime = false,
                                        UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOLocalRotate(Platform::Transform& transform, const glm::quat& rotation, float time,
                                        float delay = 0, bool unscaledTime = false,
                                        UpdateMethod updateMethod = UpdateMethod::Frame);

    // Local scale, as a vector or a uniform number.
    static TweenCase::Ptr DOScale(Platform::Transform& transform, const glm::vec3& result, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOScale(Platform::Transform& transform, float result, float time, float delay = 0,
                                  bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOScaleX(Platform::Transform& transform, float result, float time, float delay = 0,
                                   bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOScaleY(Platform::Transform& transform, float result, float time, float delay = 0,
                                   bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOScaleZ(Platform::Transform& transform, float result, float time, float delay = 0,
                                   bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);

    // Two legs over firstScaleTime + secondScaleTime: from the current scale to `firstScale` with
    // `firstScaleEasing`, then to `secondScale` with `secondScaleEasing`; ends at `secondScale`.
    static TweenCase::Ptr DOPushScale(Platform::Transform& transform, const glm::vec3& firstScale,
                                      const glm::vec3& secondScale, float firstScaleTime,
                                      float secondScaleTime, Ease::Type firstScaleEasing = Ease::Type::Linear,
                                      Ease::Type secondScaleEasing = Ease::Type::Linear, float delay = 0,
                                      bool unscaledTime = false,
                                      UpdateMethod tweenType = UpdateMethod::Frame);
    static TweenCase::Ptr DOPushScale(Platform::Transform& transform, float firstScale, float secondScale,
                                      float firstScaleTime, float secondScaleTime,
                                      Ease::Type firstScaleEasing = Ease::Type::Linear,
                                      Ease::Type secondScaleEasing = Ease::Type::Linear, float delay = 0,
                                      bool unscaledTime = false,
                                      UpdateMethod tweenType = UpdateMethod::Frame);
    // A pulse: the first half scales from the current scale to `peakScale`, the second half mirrors
    // it back, both with the tween's easing; ends at the scale it started from.
    static TweenCase::Ptr DOPingPongScale(Platform::Transform& transform, const glm::vec3& peakScale,
                                          float time, float delay = 0, bool unscaledTime = false,
                                          UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOPingPongScale(Platform::Transform& transform, float peakScale, float time,
                                          float delay = 0, bool unscaledTime = false,
                                          UpdateMethod updateMethod = UpdateMethod::Frame);
    // Jitters the local position around where it started, up to `magnitude` away, fading out as the
    // eased state goes to 1; ends where it started.
    static TweenCase::Ptr DOShake(Platform::Transform& transform, float magnitude, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);

    // Turns the local rotation by `angles` degrees from where it is (so (0, 0, 360) is one whole
    // turn that ends where it began), at an even pace: the easing does not apply.
    static TweenCase::Ptr DORotateConstant(Platform::Transform& transform, const glm::vec3& angles,
                                           float time, float delay = 0, bool unscaledTime = false,
                                           UpdateMethod updateMethod = UpdateMethod::Frame);
    // Turns the world rotation until the object's forward axis (local +z) points at `point`, world
    // up kept up where it can be.
    static TweenCase::Ptr DOLookAt(Platform::Transform& transform, const glm::vec3& point, float time,
                                   float delay = 0, bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
    // Turns about the world z axis, the shorter way round, until the object's local +x axis points at
    // `point` in the xy plane.
    static TweenCase::Ptr DOLookAt2D(Platform::Transform& transform, const glm::vec3& point, float time,
                                     float delay = 0, bool unscaledTime = false,
                                     UpdateMethod updateMethod = UpdateMethod::Frame);

    // World position along a cubic Bezier curve from the current position to `end`; its inner
    // control points lie at `startControlOffset` from the start and `endControlOffset` from the end
    // (both up, for example, for an arc). The eased state is the curve's parameter.
    static TweenCase::Ptr DOBezierMove(Platform::Transform& transform, const glm::vec3& end,
                                       const glm::vec3& startControlOffset, const glm::vec3& endControlOffset,
                                       float time, float delay = 0, bool unscaledTime = false,
                                       UpdateMethod updateMethod = UpdateMethod::Frame);
    // The same curve to another object's position, read again every step (the curve bends with it);
    // a destroyed destination leaves its last position as the end.
    static TweenCase::Ptr DOBezierFollow(Platform::Transform& transform, Platform::Transform& destination,
                                         const glm::vec3& startControlOffset,
                                         const glm::vec3& endControlOffset, float time, float delay = 0,
                                         bool unscaledTime = false,
                                         UpdateMethod updateMethod = UpdateMethod::Frame);
    // Chases another object's world position at `speed` units a second, however it moves; lands on it
    // and completes when it reaches it. The tween dies with either object.
    static TweenCase::Ptr DoFollow(Platform::Transform& transform, Platform::Transform& followed, float speed,
                                   float delay = 0, bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
