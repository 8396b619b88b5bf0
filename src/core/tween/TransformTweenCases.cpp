/*
 * Builds and starts the tweens that move, turn and scale an object through its transform. Plain
 * property changes go through PropertyTweenCase with a setter; curves, chases, shakes and two-leg
 * scalings use their own cases. The cases defined here write from Invoke while the tween runs,
 * settle the final value in DefaultComplete, and check first that the object still exists. Apart
 * from the chase, a motion starts from the value read when the tween is created, before any delay
 * has passed. The uniform scale overloads widen one float to a vector and forward to the vector
 * version.
 */
#include "core/tween/TransformTweenCases.h"

#include "core/tween/PropertyTweenCase.h"
#include "core/tween/ShakeTweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "platform/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace Orchardine
{

using Platform::GameObject;
using Platform::Transform;

namespace
{
// The tween's target is the game object, not its transform, so the setters fetch the transform
// again on each step.
template <class TValue> using Case = PropertyTweenCase<GameObject, TValue>;

// A move of the world position from where it starts to an end, in a straight line or along a cubic
// Bezier curve whose two inner control points lie at the given offsets from the start and the end.
// With a destination object the end is that object's position, read again every step; a destroyed
// destination leaves its last position as the end.
class PathMoveCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    // Offsets, not positions: the first is added to the start and the second to the end. The
    // second control point therefore travels along when the end moves.
    struct Curve
    {
        glm::vec3 startOffset;
        glm::vec3 endOffset;
    };

    // In the initialiser the inner name destination is the parameter, which may be null. A null
    // leaves the weak reference empty, and the end then stays at the given position for the whole
    // run.
    PathMoveCase(Transform& transform, const glm::vec3& end, std::optional<Curve> curve,
                 Transform* destination)
        : TweenCaseFunction(transform.GetGameObject(), transform.Position(), end), curve(curve),
          destination(destination ? &destination->GetGameObject() : nullptr)
    {
    }
    void Invoke(float) override
    {
        // Has to come before PointAt, which reads the resultValue refreshed here. In the other
        // order the object would trail a moving destination by one step.
        Follow();
        if (GameObject* target = tweenObject.Get())
            target->GetTransform().SetPosition(PointAt(Interpolate(state)));
    }
    void DefaultComplete() override
    {
        // The destination may have moved since the last step, so the end is read once more before
        // landing on it.
        Follow();
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetPosition(resultValue);
    }

private:
    void Follow()
    {
        // When the reference yields nothing, resultValue is left alone. That covers both a fixed
        // end and a destination that is gone.
        if (GameObject* object = destination.Get()) resultValue = object->GetTransform().Position();
    }
    // Takes the eased progress, which may leave the range 0 to 1 with an overshooting easing; both
    // forms then continue past the end instead of stopping at it.
    glm::vec3 PointAt(float t) const
    {
        if (!curve) return TweenMath::LerpUnclamped(startValue, resultValue, t);
        float u = 1.0f - t;
        glm::vec3 first = startValue + curve->startOffset;
        glm::vec3 second = resultValue + curve->endOffset;
        // The four weights add up to 1, giving the start at t = 0 and the end at t = 1. On one
        // axis with start 0, end 10 and offsets 2 and -3, the control points are 2 and 7, and t =
        // 0.5 gives 0.75 + 2.625 + 1.25 = 4.625.
        return u * u * u * startValue + 3.0f * u * u * t * first + 3.0f * u * t * t * second +
               t * t * t * resultValue;
    }

    // Empty means a straight line. A curve with two zero offsets also runs straight, but slower
    // near both ends: t = 0.25 has covered only about 0.16 of the way.
    std::optional<Curve> curve;
    // A weak reference, so the tween does not keep the destination alive and can notice that it
    // has gone.
    Platform::WeakRef<GameObject> destination;
};

// Chases another object at a fixed speed; lands on it and completes when it reaches it. Dies with
// either object.
class FollowCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    // The two positions given to the base only fill its start and result; the steps below read
    // both objects live instead.
    FollowCase(Transform& transform, Transform& followed, float speed)
        : TweenCaseFunction(transform.GetGameObject(), transform.Position(), followed.Position()),
          followed(&followed.GetGameObject()), speed(speed)
    {
    }
    // Replaces a check of the moved object alone, since without the followed object there is
    // nowhere left to go.
    bool Validate() override { return tweenObject.IsAlive() && followed.IsAlive(); }
    void Invoke(float deltaTime) override
    {
        GameObject* target = tweenObject.Get();
        GameObject* goal = followed.Get();
        if (!target || !goal) return;
        // Read from the object on each step, so a push from elsewhere is taken into account and
        // not overwritten by a stored path.
        glm::vec3 position = target->GetTransform().Position();
        glm::vec3 toGoal = goal->GetTransform().Position() - position;
        float distance = glm::length(toGoal);
        // The distance allowed in this step, so speed is in world units per unit of deltaTime.
        // Neither the tween's state nor its easing plays a part.
        float reach = speed * deltaTime;
        // Stops the object from overshooting and swinging around the goal. It also catches a
        // distance of 0 when reach is 0, which would otherwise divide by zero below.
        if (distance <= reach) return Complete();
        // Moves along the line to the goal by the share reach / distance. With speed 5, a
        // deltaTime of 0.1 and a distance of 2, reach is 0.5 and a quarter of the gap is closed.
        target->GetTransform().SetPosition(position + toGoal * (reach / distance));
    }
    void DefaultComplete() override
    {
        GameObject* target = tweenObject.Get();
        // Needs both objects; if either has gone, the moved object stays where it last was.
        if (GameObject* goal = followed.Get(); target && goal)
            target->GetTransform().SetPosition(goal->GetTransform().Position());
    }

private:
    Platform::WeakRef<GameObject> followed;
    float speed;
};

// Turns the local rotation by a number of degrees at an even pace, whatever the easing.
class RotateConstantCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    // The end is the start plus the turn, without wrapping. From 350 degrees a turn of 90 ends at
    // 440, and a turn of 720 makes two whole rounds instead of none.
    RotateConstantCase(Transform& transform, const glm::vec3& angles)
        : TweenCaseFunction(transform.GetGameObject(), transform.LocalEulerAngles(),
                            transform.LocalEulerAngles() + angles)
    {
    }
    // Uses the raw state, not Interpolate(state), which is what keeps the pace even.
    void Invoke(float) override { Apply(TweenMath::LerpUnclamped(startValue, resultValue, state)); }
    void DefaultComplete() override { Apply(resultValue); }

private:
    void Apply(const glm::vec3& angles)
    {
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetLocalEulerAngles(angles);
    }
};

// Scales in two legs, from the current scale to firstScale and on to secondScale, each with its
// own time and easing. The tween's own easing is not used.
class PushScaleCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    PushScaleCase(Transform& transform, const glm::vec3& firstScale, const glm::vec3& secondScale,
                  float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                  Ease::Type secondScaleEasing)
        : TweenCaseFunction(transform.GetGameObject(), transform.LocalScale(), secondScale),
          firstScale(firstScale), firstScaleTime(firstScaleTime), secondScaleTime(secondScaleTime),
          firstScaleEasing(firstScaleEasing), secondScaleEasing(secondScaleEasing)
    {
    }
    void Invoke(float) override
    {
        GameObject* target = tweenObject.Get();
        if (!target) return;
        // Turns progress back into time to find the current leg. This relies on the duration being
        // the sum of both leg times, as DOPushScale sets it. With legs of 0.2 and 0.3, state 0.2
        // is 0.1 elapsed, halfway through the first leg; state 0.6 is 0.3 elapsed, a third of the
        // way through the second.
        float elapsed = state * duration;
        glm::vec3 scale;
        if (elapsed <= firstScaleTime)
            scale = TweenMath::LerpUnclamped(
                startValue, firstScale, Ease::Interpolate(Ratio(elapsed, firstScaleTime), firstScaleEasing));
        else
            scale = TweenMath::LerpUnclamped(
                firstScale, resultValue,
                Ease::Interpolate(Ratio(elapsed - firstScaleTime, secondScaleTime), secondScaleEasing));
        target->GetTransform().SetLocalScale(scale);
    }
    void DefaultComplete() override
    {
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetLocalScale(resultValue);
    }

private:
    // Progress within one leg. A leg of zero length counts as finished, which avoids dividing by
    // zero, and the clamp absorbs rounding at the leg's edges.
    static float Ratio(float part, float whole)
    {
        return whole > 0 ? std::clamp(part / whole, 0.0f, 1.0f) : 1.0f;
    }

    glm::vec3 firstScale;
    float firstScaleTime;
    float secondScaleTime;
    Ease::Type firstScaleEasing;
    Ease::Type secondScaleEasing;
};

// Scales up to a peak and back within one run. The base's result value holds the peak, not the
// final scale, so the end has to restore the start value.
class PingPongScaleCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    PingPongScaleCase(Transform& transform, const glm::vec3& peakScale)
        : TweenCaseFunction(transform.GetGameObject(), transform.LocalScale(), peakScale)
    {
    }
    void Invoke(float) override
    {
        GameObject* target = tweenObject.Get();
        if (!target) return;
        // Folds the state into a way out and a way back: 0.25 gives 0.5, 0.5 gives 1 and 0.75
        // gives 0.5 again. Easing is applied after the fold, so the return mirrors the way out.
        float leg = state <= 0.5f ? state * 2.0f : 2.0f - state * 2.0f;
        target->GetTransform().SetLocalScale(
            TweenMath::LerpUnclamped(startValue, resultValue, Interpolate(leg)));
    }
    void DefaultComplete() override
    {
        // The fold brings the scale back to where it began, so the exact start is written here and
        // not resultValue.
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetLocalScale(startValue);
    }
};

void SetPosition(GameObject& object, const glm::vec3& value)
{
    object.GetTransform().SetPosition(value);
}
// A plain function and not a lambda at the call, because both DOLocalMove and DOShake pass it as
// their setter.
void SetLocalPosition(GameObject& object, const glm::vec3& value)
{
    object.GetTransform().SetLocalPosition(value);
}
void SetLocalScale(GameObject& object, const glm::vec3& value)
{
    object.GetTransform().SetLocalScale(value);
}

// One component of a vector property, written back through the property's setter.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&), int Axis>
void SetAxis(GameObject& object, const float& value)
{
    Transform& transform = object.GetTransform();
    // The vector is read again on each step, so the other two components keep what was written to
    // them meanwhile. Tweens of x and y on the same property can therefore run side by side.
    glm::vec3 vector = (transform.*Get)();
    vector[Axis] = value;
    (transform.*Set)(vector);
}

// Get, Set and Axis are template arguments, so each combination yields its own plain setter with
// nothing to capture. The same axis is used for reading the start and for writing: 0 is x, 1 is y
// and 2 is z.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&), int Axis>
TweenCase::Ptr AxisTween(Transform& transform, float result, float time, float delay, bool unscaledTime,
                         UpdateMethod updateMethod)
{
    return Case<float>::Start(transform.GetGameObject(), (transform.*Get)()[Axis], result,
                              SetAxis<Get, Set, Axis>, time, delay, unscaledTime, updateMethod);
}
} // namespace

TweenCase::Ptr TransformTweenCases::DOMove(Transform& transform, const glm::vec3& result, float time,
                                           float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // The end is a fixed point; the overload taking a destination transform is the one that tracks
    // a moving end.
    return Case<glm::vec3>::Start(transform.GetGameObject(), transform.Position(), result, SetPosition, time,
                                  delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMove(Transform& transform, Transform& destination, float time,
                                           float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // The position passed here is only the first end. The destination's address is what makes the
    // case read it again on each step.
    return TweenCase::Make<PathMoveCase>(transform, destination.Position(), std::nullopt, &destination)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr TransformTweenCases::DOMoveX(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::Position, &Transform::SetPosition, 0>(transform, result, time, delay,
                                                                       unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMoveY(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::Position, &Transform::SetPosition, 1>(transform, result, time, delay,
                                                                       unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMoveZ(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::Position, &Transform::SetPosition, 2>(transform, result, time, delay,
                                                                       unscaledTime, updateMethod);
}

// The second component of result is the world z: a result of (3, 7) leads to x = 3 and z = 7.
TweenCase::Ptr TransformTweenCases::DOMoveXZ(Transform& transform, const glm::vec2& result, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    glm::vec3 position = transform.Position();
    return Case<glm::vec2>::Start(
        transform.GetGameObject(), glm::vec2(position.x, position.z), result,
        [](GameObject& object, const glm::vec2& value)
        {
            Transform& t = object.GetTransform();
            // The height is taken from the object at each step, so a jump or another tween of y
            // can run during this move.
            glm::vec3 p = t.Position();
            t.SetPosition({value.x, p.y, value.y});
        },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMove(Transform& transform, const glm::vec3& result, float time,
                                                float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::vec3>::Start(transform.GetGameObject(), transform.LocalPosition(), result,
                                  SetLocalPosition, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMoveX(Transform& transform, float result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 0>(
        transform, result, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMoveY(Transform& transform, float result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 1>(
        transform, result, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMoveZ(Transform& transform, float result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 2>(
        transform, result, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DORotate(Transform& transform, const glm::vec3& angles, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // The angles are handed on as given, with no search for the shorter way round; the caller
    // picks values that turn in the wanted direction.
    return Case<glm::vec3>::Start(
        transform.GetGameObject(), transform.EulerAngles(), angles,
        [](GameObject& object, const glm::vec3& value) { object.GetTransform().SetEulerAngles(value); }, time,
        delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DORotate(Transform& transform, const glm::quat& rotation, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Works on the rotation itself, so no Euler angles are read or written on the way.
    return Case<glm::quat>::Start(
        transform.GetGameObject(), transform.Rotation(), rotation,
        [](GameObject& object, const glm::quat& value) { object.GetTransform().SetRotation(value); }, time,
        delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalRotate(Transform& transform, const glm::vec3& angles, float time,
                                                  float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // The start is the local angles, so the result is relative to the parent, unlike in DORotate.
    return Case<glm::vec3>::Start(
        transform.GetGameObject(), transform.LocalEulerAngles(), angles,
        [](GameObject& object, const glm::vec3& value) { object.GetTransform().SetLocalEulerAngles(value); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalRotate(Transform& transform, const glm::quat& rotation, float time,
                                                  float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::quat>::Start(
        transform.GetGameObject(), transform.LocalRotation(), rotation,
        [](GameObject& object, const glm::quat& value) { object.GetTransform().SetLocalRotation(value); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScale(Transform& transform, const glm::vec3& result, float time,
                                            float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Scale is tweened in local terms, so a parent's scale still applies on top of the result.
    return Case<glm::vec3>::Start(transform.GetGameObject(), transform.LocalScale(), result, SetLocalScale,
                                  time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScale(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return DOScale(transform, glm::vec3(result), time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScaleX(Transform& transform, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, 0>(transform, result, time, delay,
                                                                           unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScaleY(Transform& transform, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, 1>(transform, result, time, delay,
                                                                           unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScaleZ(Transform& transform, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, 2>(transform, result, time, delay,
                                                                           unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOPushScale(Transform& transform, const glm::vec3& firstScale,
                                                const glm::vec3& secondScale, float firstScaleTime,
                                                float secondScaleTime, Ease::Type firstScaleEasing,
                                                Ease::Type secondScaleEasing, float delay, bool unscaledTime,
                                                UpdateMethod tweenType)
{
    auto tween = TweenCase::Make<PushScaleCase>(transform, firstScale, secondScale, firstScaleTime,
                                                secondScaleTime, firstScaleEasing, secondScaleEasing);
    // The duration must be the sum of the two leg times, because PushScaleCase recovers the
    // elapsed time from it.
    return tween->Configure(firstScaleTime + secondScaleTime, delay, unscaledTime, tweenType).StartTween();
}

TweenCase::Ptr TransformTweenCases::DOPushScale(Transform& transform, float firstScale, float secondScale,
                                                float firstScaleTime, float secondScaleTime,
                                                Ease::Type firstScaleEasing, Ease::Type secondScaleEasing,
                                                float delay, bool unscaledTime, UpdateMethod tweenType)
{
    return DOPushScale(transform, glm::vec3(firstScale), glm::vec3(secondScale), firstScaleTime,
                       secondScaleTime, firstScaleEasing, secondScaleEasing, delay, unscaledTime, tweenType);
}

TweenCase::Ptr TransformTweenCases::DOPingPongScale(Transform& transform, const glm::vec3& peakScale,
                                                    float time, float delay, bool unscaledTime,
                                                    UpdateMethod updateMethod)
{
    // The time covers both ways, so the peak is reached at half of it.
    return TweenCase::Make<PingPongScaleCase>(transform, peakScale)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr TransformTweenCases::DOPingPongScale(Transform& transform, float peakScale, float time,
                                                    float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return DOPingPongScale(transform, glm::vec3(peakScale), time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOShake(Transform& transform, float magnitude, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    // The rest position is the local position at this call. A shake started while another is
    // running would take a jittered point as its rest position and end there.
    return TweenCase::Make<ShakeTweenCase<GameObject, glm::vec3>>(
               transform.GetGameObject(), transform.LocalPosition(), magnitude, SetLocalPosition)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr TransformTweenCases::DORotateConstant(Transform& transform, const glm::vec3& angles,
                                                     float time, float delay, bool unscaledTime,
                                                     UpdateMethod updateMethod)
{
    // The angles are an amount to turn by, not a target orientation as in DOLocalRotate.
    return TweenCase::Make<RotateConstantCase>(transform, angles)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr TransformTweenCases::DOLookAt(Transform& transform, const glm::vec3& point, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Direction and target rotation are worked out once, at the call. Later movement of the object
    // or of the point is not followed.
    glm::vec3 direction = point - transform.Position();
    // Kept as the target when the point practically coincides with the object, since no direction
    // can be derived then; the tween still runs its time and completes.
    glm::quat rotation = transform.Rotation();
    if (float length = glm::length(direction); length > 1e-6f)
    {
        // Normalised before use: quatLookAtLH expects a unit direction, and the test below reads y
        // as the cosine of the angle to world up. The limit 0.999 means within about 2.6 degrees
        // of vertical.
        direction /= length;
        // Any up that is not along the direction will do; world up unless looking straight up or down.
        glm::vec3 up = std::abs(direction.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // The left-handed form points the object's positive z axis along the direction.
        rotation = glm::quatLookAtLH(direction, up);
    }
    return DORotate(transform, rotation, time, delay, unscaledTime, updateMethod);
}

// Turns about z until the object's positive x axis points at the target as seen in the xy plane.
// Depth is ignored, and a point with the same x and y leaves the angle unchanged.
TweenCase::Ptr TransformTweenCases::DOLookAt2D(Transform& transform, const glm::vec3& point, float time,
                                               float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    glm::vec3 direction = point - transform.Position();
    float current = transform.EulerAngles().z;
    float wanted = current;
    if (direction.x != 0 || direction.y != 0) wanted = glm::degrees(std::atan2(direction.y, direction.x));
    // The shorter way round.
    float turn = std::remainder(wanted - current, 360.0f);
    // The end is the current angle plus a turn between -180 and 180, so it may lie outside 0 to
    // 360. From 350 to a wanted 10, the difference of -340 becomes a turn of 20 and the end is
    // 370, not a long way back.
    return AxisTween<&Transform::EulerAngles, &Transform::SetEulerAngles, 2>(
        transform, current + turn, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOBezierMove(Transform& transform, const glm::vec3& end,
                                                 const glm::vec3& startControlOffset,
                                                 const glm::vec3& endControlOffset, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    // The null destination keeps the end fixed. The second offset is measured from the end, so a
    // curve that arrives from above needs a positive y there.
    return TweenCase::Make<PathMoveCase>(transform, end,
                                         PathMoveCase::Curve{startControlOffset, endControlOffset}, nullptr)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr TransformTweenCases::DOBezierFollow(Transform& transform, Transform& destination,
                                                   const glm::vec3& startControlOffset,
                                                   const glm::vec3& endControlOffset, float time, float delay,
                                                   bool unscaledTime, UpdateMethod updateMethod)
{
    // Both the end and the second control point move with the destination, while the start and the
    // first control point stay put, so the path bends as the destination moves.
    return TweenCase::Make<PathMoveCase>(transform, destination.Position(),
                                         PathMoveCase::Curve{startControlOffset, endControlOffset},
                                         &destination)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr TransformTweenCases::DoFollow(Transform& transform, Transform& followed, float speed,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // How long the chase takes depends on how the followed object moves, so no time is given;
    // FollowCase completes the tween on contact. The delay only postpones the start.
    return TweenCase::Make<FollowCase>(transform, followed, speed)
        ->Configure(TweenCase::ENDLESS_DURATION, delay, unscaledTime, updateMethod)
        .StartTween();
}

} // namespace Orchardine
